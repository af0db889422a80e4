// Gallery entries of the message context menu with its reaction bar, the delete, report and pin scope
// choosers, the pinned messages, reactors, readers and voters sheets, the poll composer, the answer sheet and
// the chat's content tabs, in English and Russian.
#include "tools/gallery/gallery_catalog.h"
#include "tools/gallery/gallery_emoji_sample.h"
#include "tools/gallery/gallery_helpers.h"

#include "app/core/auth/current_user.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/features/chat/application/conversation/chat_channel_feed.h"
#include "app/features/chat/presentation/chat_bubble_colors.h"
#include "app/features/chat/presentation/chat_wallpaper_fill.h"
#include "app/features/chat/presentation/composer/recent_emojis.h"
#include "app/features/chat/presentation/composer/stored_recent_emojis.h"
#include "app/features/chat/presentation/content_tabs/chat_content_tab_views.h"
#include "app/features/chat/presentation/message_menus/answer_question_view.h"
#include "app/features/chat/presentation/message_menus/emoji_picker_sheet.h"
#include "app/features/chat/presentation/message_menus/floating_card_sheet.h"
#include "app/features/chat/presentation/message_menus/message_action_dialogs.h"
#include "app/features/chat/presentation/message_menus/message_context_menu.h"
#include "app/features/chat/presentation/message_menus/message_people_sheet.h"
#include "app/features/chat/presentation/message_menus/pinned_messages_view.h"
#include "app/features/chat/presentation/message_menus/poll_composer_form.h"

#include "foundation/async/clock.h"
#include "foundation/async/completer.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QLocale>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace halvoren::gallery {

namespace gallery_message_menus {
namespace {

using namespace Qt::StringLiterals;

const QString kGalleryArea = u"[gallery]"_s;

struct MenuLang {
  QString code;
  QString pick(const QString& en, const QString& ru) const { return code == u"ru" ? ru : en; }
};

const QList<MenuLang> kLanguages{{u"en"_s}, {u"ru"_s}};

void speak(QWidget* stage, const MenuLang& lang) {
  stage->window()->setLocale(QLocale(lang.code));
  stage->setLocale(QLocale(lang.code));
}

// A message bubble as the menu's inert copy shows it.
class SampleBubble : public QWidget {
 public:
  SampleBubble(QString text, bool outgoing) : text_(std::move(text)), outgoing_(outgoing) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(roundedRect(QRectF(rect()), 18), ChatPalette::of(this).fill(outgoing_));
    drawText(p, QRectF(rect()).adjusted(14, 9, -14, -9), text_, kitFont(this, TextStyles::body),
             kitColors(this).labelPrimary, {.maxLines = 3});
  }

 private:
  QString text_;
  bool outgoing_;
};

void conversationBehind(QWidget* stage, const MenuLang& lang) {
  auto* wallpaper = new ChatWallpaperFill(ChatWallpaperSurface::conversation, stage);
  wallpaper->setGeometry(stage->rect());
  const QList<std::pair<QString, bool>> lines{
      {lang.pick(u"Who is bringing the chairs for Sunday?"_s, u"Кто принесёт стулья к воскресенью?"_s),
       false},
      {lang.pick(u"Twenty from the hall"_s, u"Двадцать из зала"_s), true},
      {lang.pick(u"Rehearsal moved to 18:30"_s, u"Репетиция в 18:30"_s), false},
  };
  int y = 40;
  for (const auto& [text, outgoing] : lines) {
    auto* bubble = new SampleBubble(text, outgoing);
    bubble->setParent(stage);
    // As wide as its one line, as a bubble is.
    const int width = std::min(stage->width() - 32,
                               QFontMetrics(kitFont(stage, TextStyles::body)).horizontalAdvance(text) + 32);
    bubble->setGeometry(outgoing ? stage->width() - 16 - width : 16, y, width, 44);
    y += 60;
  }
}

GalleryEntry menuEntry(const MenuLang& lang) {
  return {u"message-menu-"_s + lang.code, {420, 820}, [lang](QWidget* stage) {
            speak(stage, lang);
            conversationBehind(stage, lang);
            const QString text = lang.pick(u"Sunday service starts at 10. Everyone is welcome!"_s,
                                           u"Воскресное служение начнётся в 10. Ждём всех!"_s);
            auto* preview = new SampleBubble(text, false);
            MessageContextMenuRequest r;
            r.anchor = QRect(stage->mapToGlobal(QPoint(16, 230)), QSize(300, 64));
            r.preview = preview;
            const auto none = [] {};
            r.options.canEdit = true;
            r.options.myReactions = {u"❤️"_s};
            r.options.onReact = [](const QString&) {};
            r.options.onReply = none;
            r.options.onCopy = none;
            r.options.onForward = none;
            r.options.onShowReaders = none;
            r.options.onPin = none;
            r.options.onEdit = none;
            r.options.onReport = none;
            r.options.onBlockSender = none;
            r.options.onDelete = none;
            openMessageContextMenu(stage, std::move(r), defaultQuickReactions());
          }};
}

GalleryEntry outgoingMenuEntry(const MenuLang& lang) {
  return {u"message-menu-outgoing-"_s + lang.code, {420, 640}, [lang](QWidget* stage) {
            speak(stage, lang);
            conversationBehind(stage, lang);
            auto* preview =
                new SampleBubble(lang.pick(u"I'll come at nine."_s, u"Я приду к девяти."_s), true);
            MessageContextMenuRequest r;
            r.outgoing = true;
            r.anchor = QRect(stage->mapToGlobal(QPoint(210, 560)), QSize(194, 44));
            r.preview = preview;
            const auto none = [] {};
            r.options.isPinned = true;
            r.options.onUnpin = none;
            r.options.onCopy = none;
            r.options.onDelete = none;
            openMessageContextMenu(stage, std::move(r), {});
          }};
}

// The picker's world for the emoji sheet: the system's emoji list and an empty recent list (the sheet opens
// on the smileys). It lives for the whole run, as the client's container does.
foundation::ProviderContainer& emojiSheetContainer() {
  static auto* container = new foundation::ProviderContainer(std::vector<foundation::Override>{
      emojiCatalogLoaderProvider.overrideWithValue(sampleEmojiLoader()),
      recentEmojiStoreProvider.overrideWithValue(
          std::shared_ptr<RecentEmojiStore>(std::make_shared<MemoryRecentEmojiStore>()))});
  return *container;
}

GalleryEntry emojiPickerEntry(const MenuLang& lang) {
  return {u"emoji-picker-sheet-"_s + lang.code, {420, 700}, [lang](QWidget* stage) {
            speak(stage, lang);
            conversationBehind(stage, lang);
            auto sheet = showEmojiPickerSheet(stage, emojiSheetContainer(),
                                              lang.pick(u"All reactions"_s, u"Все реакции"_s));
            foundation::spawn(std::move(sheet), kGalleryArea);
          }};
}

GalleryEntry deleteEntry(const MenuLang& lang) {
  return {u"message-delete-dialog-"_s + lang.code, {420, 560}, [lang](QWidget* stage) {
            speak(stage, lang);
            foundation::spawn(showDeleteMessageDialog(stage), kGalleryArea);
          }};
}

GalleryEntry reportEntry(const MenuLang& lang) {
  return {u"message-report-sheet-"_s + lang.code, {420, 640}, [lang](QWidget* stage) {
            speak(stage, lang);
            foundation::spawn(showReportMessageSheet(stage), kGalleryArea);
          }};
}

GalleryEntry pinScopeEntry(const MenuLang& lang, PinScopeAction action) {
  const QString name = action == PinScopeAction::pin ? u"pin-scope-"_s : u"unpin-scope-"_s;
  return {name + lang.code, {420, 520}, [lang, action](QWidget* stage) {
            speak(stage, lang);
            foundation::spawn(showPinScopeChoice(stage, action), kGalleryArea);
          }};
}

PinnedMessage samplePin(qint64 id, PinScope scope, const QString& preview) {
  PinnedMessage p;
  p.messageId = id;
  p.senderId = id == 9 ? 2 : 1;
  p.preview = preview;
  p.scope = scope;
  p.sentAt = foundation::DateTime::local(2026, 3, int(id), 10, 0);
  return p;
}

GalleryEntry pinnedEntry(const MenuLang& lang, bool empty) {
  return {(empty ? u"pinned-messages-empty-"_s : u"pinned-messages-"_s) + lang.code,
          {420, 640},
          [lang, empty](QWidget* stage) {
            speak(stage, lang);
            PinnedMessagesArgs args;
            args.canPinForAll = false;
            args.authorOf = [lang](std::optional<qint64> id) {
              return id.value_or(0) == 1 ? lang.pick(u"Anna Petrova"_s, u"Анна Петрова"_s)
                                         : lang.pick(u"Boris Ivanov"_s, u"Борис Иванов"_s);
            };
            auto* view = new PinnedMessagesView(args, stage->window());
            if (!empty) {
              view->setPins(
                  {samplePin(5, PinScope::all,
                             lang.pick(u"The order of Sunday's service is in the file above"_s,
                                       u"Порядок воскресного служения — в файле выше"_s)),
                   samplePin(9, PinScope::all,
                             lang.pick(u"Rehearsal moved to 18:30, please be on time and bring the "
                                       u"new song sheets"_s,
                                       u"Репетиция переносится на 18:30, приходите вовремя и "
                                       u"возьмите новые ноты"_s)),
                   samplePin(7, PinScope::self, lang.pick(u"Call Maria back"_s, u"Перезвонить Марии"_s))});
            }
            openFloatingCardSheet(stage, view, {.maxHeightShare = 0.7});
          }};
}

GalleryEntry unpinAllEntry(const MenuLang& lang) {
  return {u"pinned-unpin-all-"_s + lang.code, {420, 420}, [lang](QWidget* stage) {
            speak(stage, lang);
            foundation::spawn(showUnpinAllChoice(stage, {true, true}), kGalleryArea);
          }};
}

// Answers at once with sample people.
class SamplePeople : public MessagePeopleSource {
 public:
  explicit SamplePeople(MenuLang lang) : lang_(std::move(lang)) {}
  QCoro::Task<QList<MessageReactors>> listMessageReactors(qint64, qint64) override {
    co_return QList<MessageReactors>{
        {u"👍"_s,
         5,
         {person(1, u"Anna"_s, u"Анна"_s), person(2, u"Boris"_s, u"Борис"_s),
          person(3, u"Vera"_s, u"Вера"_s)}},
        {u"🙏"_s, 1, {person(4, u"Oleg"_s, u"Олег"_s)}},
    };
  }
  QCoro::Task<MessageReadersPage> listMessageReaders(qint64, qint64, std::optional<QString>) override {
    MessageReadersPage page;
    const QList<std::pair<QString, QString>> names{
        {u"Anna"_s, u"Анна"_s}, {u"Boris"_s, u"Борис"_s}, {u"Vera"_s, u"Вера"_s}, {u"Oleg"_s, u"Олег"_s}};
    for (int i = 0; i < names.size(); ++i) {
      const ChatUserPreview p = person(i + 1, names[i].first, names[i].second);
      page.readers.append({p.id, p.firstName, p.lastName, std::nullopt, std::nullopt,
                           foundation::DateTime::local(2026, 12, 16 - i / 2, 9 + i, 5 * i)});
    }
    page.hasMore = true;
    page.nextCursor = u"c"_s;
    co_return page;
  }
  QCoro::Task<QList<PollOptionVoters>> listPollVoters(qint64, qint64) override {
    co_return QList<PollOptionVoters>{
        {1,
         {{1, lang_.pick(u"Anna Petrova"_s, u"Анна Петрова"_s), std::nullopt},
          {2, lang_.pick(u"Boris Ivanov"_s, u"Борис Иванов"_s), std::nullopt}}},
        {2, {{3, lang_.pick(u"Vera Smirnova"_s, u"Вера Смирнова"_s), std::nullopt}}}};
  }

 private:
  ChatUserPreview person(qint64 id, const QString& en, const QString& ru) const {
    return {id, lang_.pick(en, ru), lang_.pick(u"Petrova"_s, u"Петрова"_s), std::nullopt, std::nullopt};
  }
  MenuLang lang_;
};

enum class PeopleKind { reactors, readers, voters };

GalleryEntry peopleEntry(const MenuLang& lang, PeopleKind kind) {
  const QString name = kind == PeopleKind::reactors  ? u"reactors-sheet-"_s
                       : kind == PeopleKind::readers ? u"readers-sheet-"_s
                                                     : u"voters-sheet-"_s;
  return {name + lang.code, {420, 640}, [lang, kind](QWidget* stage) {
            speak(stage, lang);
            auto source = std::make_shared<SamplePeople>(lang);
            MessagePeopleSheet* sheet = nullptr;
            if (kind == PeopleKind::reactors) {
              sheet = new MessageReactorsView(source, 1, 2, stage->window());
            } else if (kind == PeopleKind::readers) {
              auto clock = std::make_shared<foundation::SystemClock>();
              sheet = new MessageReadersView(source, clock, 1, 2, 12, stage->window());
            } else {
              PollContent poll;
              poll.options = {
                  {1, lang.pick(u"Saturday morning"_s, u"В субботу утром"_s), 2, {}},
                  {2, lang.pick(u"Sunday after the service"_s, u"В воскресенье после служения"_s), 1, {}}};
              sheet = new PollVotersView(source, 1, 2, poll, stage->window());
            }
            openFloatingCardSheet(stage, sheet, {.maxHeightShare = 0.6});
          }};
}

GalleryEntry pollEntry(const MenuLang& lang, bool filled) {
  return {
      (filled ? u"poll-composer-filled-"_s : u"poll-composer-"_s) + lang.code,
      {420, 760},
      [lang, filled](QWidget* stage) {
        speak(stage, lang);
        auto* form = new PollComposerForm(stage);
        form->setGeometry(stage->rect());
        if (filled) {
          form->addOption();
          form->questionController()->setText(lang.pick(u"When shall we meet?"_s, u"Когда встречаемся?"_s));
          form->optionController(0)->setText(lang.pick(u"Saturday"_s, u"В субботу"_s));
          form->optionController(1)->setText(
              lang.pick(u"Sunday after the service"_s, u"В воскресенье после служения"_s));
        }
      }};
}

GalleryEntry answerEntry(const MenuLang& lang) {
  return {
      u"answer-question-sheet-"_s + lang.code, {420, 700}, [lang](QWidget* stage) {
        speak(stage, lang);
        // The video is still uploading in the picture; its wait ends with the view.
        auto pending = std::make_shared<foundation::Completer<qint64>>();
        AnswerQuestionServices services;
        services.upload = [pending](AnswerPick pick, QString) -> QCoro::Task<qint64> {
          if (pick.kind == AnswerAttachmentKind::file) throw std::runtime_error("sample failure");
          if (pick.kind == AnswerAttachmentKind::image) co_return 5;
          auto future = pending->future();
          co_return co_await future;
        };
        auto* view =
            new AnswerQuestionView(7,
                                   lang.pick(u"Is there a children's group during the Sunday service?"_s,
                                             u"Есть ли детская группа во время воскресного служения?"_s),
                                   services, stage->window());
        QObject::connect(view, &QObject::destroyed, [pending] {
          pending->tryCompleteError(std::make_exception_ptr(std::runtime_error("closed")));
        });
        openFloatingCardSheet(stage, view, {.maxHeightShare = 1.0});
        view->textController()->setText(
            lang.pick(u"Yes, from 10:00 in the small hall."_s, u"Да, с 10:00 в малом зале."_s));
        view->addPicks({{QByteArray("x"), u"image/jpeg"_s, AnswerAttachmentKind::image, {}, {}},
                        {std::nullopt, u"video/mp4"_s, AnswerAttachmentKind::video, {}, u"/tmp/v.mp4"_s},
                        {QByteArray("x"), u"application/pdf"_s, AnswerAttachmentKind::file, u"a.pdf"_s, {}}});
      }};
}

// ---- content tabs over sample controllers

ChatMediaItem mediaItem(qint64 id, qint64 messageId, const QString& type, const QString& contentType,
                        qint64 size, std::optional<QString> name, std::optional<qint64> sender,
                        std::optional<qint64> durationMs) {
  ChatMediaItem item;
  item.mediaUploadId = id;
  item.messageId = messageId;
  item.sentAt = foundation::DateTime::local(2026, 3, 5, 10, 0);
  item.senderId = sender;
  item.messageType = type;
  item.contentType = contentType;
  item.sizeBytes = size;
  item.fileName = std::move(name);
  item.durationMs = durationMs;
  return item;
}

class SampleMediaTab : public ChatMediaController {
 public:
  SampleMediaTab(foundation::Ref& ref, const ChatMediaTabKey& key, QList<ChatMediaItem> items)
      : ChatMediaController(ref, key), items_(std::move(items)) {}

 protected:
  QCoro::Task<ChatMediaPage> fetchPage(std::optional<QString>) override {
    co_return ChatMediaPage{items_, std::nullopt, false};
  }
  QCoro::Task<QList<ChatMediaItem>> cachedItems() override { co_return QList<ChatMediaItem>(); }

 private:
  QList<ChatMediaItem> items_;
};

class SampleLinkTab : public ChatLinkController {
 public:
  SampleLinkTab(foundation::Ref& ref, const qint64& chatId, QList<ChatLinkItem> items)
      : ChatLinkController(ref, chatId), items_(std::move(items)) {}

 protected:
  QCoro::Task<ChatLinkPage> fetchPage(std::optional<QString>) override {
    co_return ChatLinkPage{items_, std::nullopt, false};
  }
  QCoro::Task<QList<ChatLinkItem>> cachedItems() override { co_return QList<ChatLinkItem>(); }

 private:
  QList<ChatLinkItem> items_;
};

std::vector<foundation::Override> tabOverrides(const MenuLang& lang, bool empty) {
  QList<ChatMediaItem> media;
  for (int i = 0; i < 8; ++i)
    media.append(mediaItem(100 + i, 10 + i / 2, i % 3 == 2 ? u"VIDEO"_s : u"ALBUM"_s,
                           i % 3 == 2 ? u"video/mp4"_s : u"image/jpeg"_s, 1000, {}, 2, {}));
  const QList<ChatMediaItem> files{
      mediaItem(201, 21, u"FILE"_s, u"application/pdf"_s, 1536000, u"Service order.pdf"_s, 1, {}),
      mediaItem(202, 22, u"FILE"_s, u"image/png"_s, 0, u"seating-plan.png"_s, 2, {}),
      mediaItem(203, 23, u"FILE"_s, u"application/zip"_s, 48200000, std::nullopt, std::nullopt, {}),
      mediaItem(204, 24, u"FILE"_s, u"text/plain"_s, 2100, u"notes.txt"_s, 3, {})};
  const QList<ChatMediaItem> voice{mediaItem(301, 31, u"VOICE"_s, u"audio/ogg"_s, 9000, {}, 1, 75000),
                                   mediaItem(302, 32, u"VOICE"_s, u"audio/ogg"_s, 9000, {}, 2, 4000),
                                   mediaItem(303, 33, u"VOICE"_s, u"audio/ogg"_s, 9000, {}, 3, std::nullopt)};
  QList<ChatLinkItem> links;
  for (const auto& [url, title] : QList<std::pair<QString, QString>>{
           {u"https://www.example.org/choir"_s, lang.pick(u"Parish choir"_s, u"Приходской хор"_s)},
           {u"https://calendar.example.org/2026"_s, QString()},
           {u"https://example.org/plan"_s, lang.pick(u"Christmas plan"_s, u"План на Рождество"_s)}}) {
    ChatLinkItem link;
    link.messageId = 40 + links.size();
    link.url = url;
    if (!title.isEmpty()) link.title = title;
    links.append(link);
  }
  if (empty) {
    media.clear();
    links.clear();
  }
  auto stream = std::make_shared<foundation::StreamController<foundation::CentrifugoPublication>>();
  const auto filesShown = empty ? QList<ChatMediaItem>() : files;
  const auto voiceShown = empty ? QList<ChatMediaItem>() : voice;
  return {
      currentUserIdProvider.overrideWithValue(std::optional<qint64>(1)),
      chatContentRepositoryProvider.overrideWithValue(std::shared_ptr<ChatContentRepository>()),
      chatChannelPublicationsProvider.overrideWith(
          [stream](foundation::Ref&, const qint64&) { return stream->stream(); }),
      chatMediaControllerProvider.overrideWith(
          [media, filesShown, voiceShown](
              foundation::Ref& ref, const ChatMediaTabKey& key) -> std::shared_ptr<ChatMediaController> {
            const QList<ChatMediaItem>& items = key.scope == ChatMediaScope::media   ? media
                                                : key.scope == ChatMediaScope::files ? filesShown
                                                                                     : voiceShown;
            return std::make_shared<SampleMediaTab>(ref, key, items);
          }),
      chatLinkControllerProvider.overrideWith(
          [links](foundation::Ref& ref, const qint64& chatId) -> std::shared_ptr<ChatLinkController> {
            return std::make_shared<SampleLinkTab>(ref, chatId, links);
          }),
  };
}

GalleryEntry tabsEntry(const MenuLang& lang, bool empty) {
  return {(empty ? u"chat-content-tabs-empty-"_s : u"chat-content-tabs-"_s) + lang.code,
          {1280, 560},
          [lang, empty](QWidget* stage) {
            speak(stage, lang);
            auto* host = new GalleryContainerHost(tabOverrides(lang, empty), stage);
            host->setGeometry(stage->rect());
            const ChatContentTabArgs args{1,
                                          true,
                                          false,
                                          {{2, lang.pick(u"Anna Petrova"_s, u"Анна Петрова"_s)},
                                           {3, lang.pick(u"Boris Ivanov"_s, u"Борис Иванов"_s)}}};
            const QList<std::function<QWidget*(QWidget*)>> makers{
                [&](QWidget* p) { return new ChatMediaTabView(host->container(), args, {}, p); },
                [&](QWidget* p) { return new ChatFileTabView(host->container(), args, {}, p); },
                [&](QWidget* p) { return new ChatLinkTabView(host->container(), args, {}, p); },
                [&](QWidget* p) { return new ChatVoiceTabView(host->container(), args, {}, p); },
            };
            for (int i = 0; i < makers.size(); ++i) {
              auto* scroll = new QScrollArea(host);
              scroll->setFrameShape(QFrame::NoFrame);
              scroll->setWidgetResizable(true);
              scroll->setGeometry(i * 320 + 4, 4, 312, stage->height() - 8);
              scroll->setWidget(makers[i](scroll));
              scroll->widget()->setAutoFillBackground(false);
              scroll->viewport()->setAutoFillBackground(false);
            }
          }};
}

}  // namespace
}  // namespace gallery_message_menus

QList<GalleryEntry> messageMenusGalleryEntries() {
  using namespace gallery_message_menus;
  QList<GalleryEntry> all;
  for (const MenuLang& lang : kLanguages) {
    all.append({menuEntry(lang), outgoingMenuEntry(lang), emojiPickerEntry(lang), deleteEntry(lang),
                reportEntry(lang), pinScopeEntry(lang, PinScopeAction::pin),
                pinScopeEntry(lang, PinScopeAction::unpin), pinnedEntry(lang, false), pinnedEntry(lang, true),
                unpinAllEntry(lang), peopleEntry(lang, PeopleKind::reactors),
                peopleEntry(lang, PeopleKind::readers), peopleEntry(lang, PeopleKind::voters),
                pollEntry(lang, false), pollEntry(lang, true), answerEntry(lang), tabsEntry(lang, false),
                tabsEntry(lang, true)});
  }
  return all;
}

}  // namespace halvoren::gallery
