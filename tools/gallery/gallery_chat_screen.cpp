// The chat screen's look over sample data: the header of each kind of chat with its pinned banner, the search
// bar in the bar's place, the thread view, the notices footer and the offline subtitle, at a desktop width
// and at a narrow one, in English and Russian.
#include "tools/gallery/gallery_catalog.h"

#include "app/core/offline/offline_subtitle.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/glass/glass_icon_button.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/core/ui/toolbars/top_bar_scrim.h"
#include "app/features/chat/presentation/bubble_message_row_builder.h"
#include "app/features/chat/presentation/chat_list_labels.h"
#include "app/features/chat/presentation/chat_wallpaper_fill.h"
#include "app/features/chat/presentation/composer/chat_app_bar.h"
#include "app/features/chat/presentation/composer/chat_search_bar.h"
#include "app/features/chat/presentation/composer/reply_preview_labels.h"
#include "app/features/chat/presentation/list_rows/workspace_notice_footer.h"
#include "app/features/chat/presentation/message_list.h"
#include "app/features/chat/presentation/screen/chat_header_avatar_view.h"
#include "app/features/chat/presentation/screen/chat_header_model.h"
#include "app/features/chat/presentation/screen/chat_pinned_banner.h"
#include "app/features/chat/presentation/screen/chat_wallpaper_swatches.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/chat_composer_strings.h"
#include "app/l10n/chat_screen_strings.h"
#include "app/l10n/locale_resolution.h"

using namespace Qt::StringLiterals;

namespace halvoren::gallery {

namespace gallery_chat_screen {
namespace {

struct ScreenLang {
  QString code;
  bool ru = false;
  QString pick(const QString& en, const QString& russian) const { return ru ? russian : en; }
};

enum class ScreenSample { group, channel, thread, notices, offline, search, saved };

QList<ChatMessage> screenThread(const ScreenLang& lang, bool channel) {
  QList<ChatMessage> chronological;
  qint64 id = 0;
  const auto add = [&](qint64 sender, MessageContent content) -> ChatMessage& {
    ChatMessage m;
    m.id = ++id;
    m.localId = u"srv-"_s + QString::number(id);
    m.senderId = sender;
    m.senderName = sender == 2 ? lang.pick(u"Anna Petrova"_s, u"Анна Петрова"_s)
                               : lang.pick(u"Boris Ivanov"_s, u"Борис Иванов"_s);
    m.isMine = sender == 1 && !channel;
    m.sentAt = foundation::DateTime::local(2024, 3, 5, 9, int(id) * 3);
    m.content = std::move(content);
    chronological.append(m);
    return chronological.last();
  };
  add(2,
      TextContent{lang.pick(u"Rehearsal moves to 18:30 on Thursday."_s, u"Репетиция в четверг в 18:30."_s)});
  add(3, FileContent{u"Service order.pdf"_s, 1536000, u"application/pdf"_s,
                     lang.pick(u"The order for Sunday"_s, u"Порядок служения"_s)});
  add(2, VoiceContent{42000, {3, 8, 20, 30, 12, 5, 18, 25, 9, 2, 14, 28, 31, 22, 6, 4, 19, 27, 11, 7}});
  add(1,
      LinkContent{u"https://example.org/choir"_s, lang.pick(u"Our page"_s, u"Наша страница"_s),
                  lang.pick(u"Parish choir"_s, u"Приходской хор"_s),
                  lang.pick(u"Rehearsals every Thursday"_s, u"Репетиции по четвергам"_s), u"example.org"_s})
      .status = MessageDeliveryStatus::read;
  add(3, PollContent{lang.pick(u"Picnic date?"_s, u"Когда пикник?"_s),
                     {PollOption{1, lang.pick(u"Saturday"_s, u"Суббота"_s), 4, {}},
                      PollOption{2, lang.pick(u"Sunday"_s, u"Воскресенье"_s), 2, {}}},
                     false,
                     false,
                     false,
                     {},
                     6});
  add(1, TextContent{lang.pick(u"I'll bring the chairs 👍"_s, u"Я принесу стулья 👍"_s)}).status =
      MessageDeliveryStatus::sent;
  return {chronological.rbegin(), chronological.rend()};
}

QList<PinnedMessage> screenPins(const ScreenLang& lang) {
  return {PinnedMessage{
              .messageId = 1, .type = u"TEXT"_s, .preview = lang.pick(u"Rehearsal moves"_s, u"Репетиция"_s)},
          PinnedMessage{.messageId = 2, .type = u"FILE"_s},
          PinnedMessage{.messageId = 4,
                        .type = u"TEXT"_s,
                        .preview = lang.pick(u"Bring your own music stand, please"_s,
                                             u"Пожалуйста, возьмите свои пюпитры"_s),
                        .scope = PinScope::self}};
}

ChatHeaderInputs screenInputs(ScreenSample sample, const ScreenLang& lang) {
  ChatConversation group{
      .id = 40, .type = api::ChatType::GROUP, .name = lang.pick(u"Youth choir"_s, u"Молодёжный хор"_s)};
  for (int i = 0; i < 23; ++i) group.participants.append(ChatParticipantInfo{.id = 100 + i});
  switch (sample) {
    case ScreenSample::group:
    case ScreenSample::search:
      return {.args = {.chatId = 40}, .conversation = group};
    case ScreenSample::channel: {
      ChatConversation channel = group;
      channel.type = api::ChatType::CHANNEL;
      channel.name = lang.pick(u"Parish news"_s, u"Новости прихода"_s);
      channel.subscriberCount = 154;
      return {.args = {.chatId = 41}, .conversation = channel};
    }
    case ScreenSample::thread:
      return {.args = {.chatId = 41,
                       .threadRootId = 3,
                       .threadSubtitle = lang.pick(u"Parish news"_s, u"Новости прихода"_s)}};
    case ScreenSample::notices:
      return {.args = {.chatId = 42, .isWorkspaceNotice = true},
              .conversation = ChatConversation{.id = 42, .workspaceId = 7, .workspaceNotice = true},
              .noticeWorkspaceName = lang.pick(u"Grace Church"_s, u"Церковь Благодати"_s)};
    case ScreenSample::saved:
      return {.args = {.chatId = 44, .isSaved = true}};
    case ScreenSample::offline:
      return {.args = {.chatId = 43},
              .conversation = ChatConversation{.id = 43},
              .peer = ChatParticipantInfo{.id = 8,
                                          .firstName = lang.pick(u"Anna"_s, u"Анна"_s),
                                          .lastName = lang.pick(u"Petrova"_s, u"Петрова"_s)}};
  }
  return {};
}

// The screen's layers as the chat screen stacks them, fed from the header model.
void buildScreen(QWidget* stage, ScreenSample sample, const ScreenLang& lang) {
  const AppLocalizations& strings = lookupAppLocalizations(lang.code);
  const ChatHeaderInputs in = screenInputs(sample, lang);
  const ChatHeaderModel header = chatHeaderModel(in, strings);
  const ChatScreenKind kind = chatScreenKind(in.args, in.conversation);
  const bool search = sample == ScreenSample::search;
  const bool pins = sample == ScreenSample::group || sample == ScreenSample::channel;
  const int w = stage->width();

  auto* wallpaper = new ChatWallpaperFill(kind.surface(), stage);
  wallpaper->setGeometry(stage->rect());
  auto* list = new MessageList(std::make_shared<BubbleMessageRowBuilder>(), stage);
  list->setLabels(std::make_shared<const ChatListLabels>(ChatListLabels::of(strings, lang.code)), kind.group,
                  kind.channel);
  list->setMessages(sample == ScreenSample::notices ? QList<ChatMessage>{}
                                                    : screenThread(lang, kind.channel));
  list->setGeometry(stage->rect());
  const double top = (search ? 104 : 54) + (pins ? 52 : 0);

  auto* scrim = new TopBarScrim(stage);
  scrim->setColor(chatWallpaperScrimColor({}, kind.surface(), isDarkTheme(stage)));
  scrim->setGeometry(0, 0, w, int(top + 16));

  if (search) {
    auto* text = new TextEditingController(lang.pick(u"chairs"_s, u"стулья"_s), stage);
    auto* bar = new ChatSearchBar(text, ChatSearchLabels::of(strings), stage);
    bar->setState({.total = 12, .position = 3, .hasMore = true, .queryActionable = true});
    bar->setOnOlder([] {});
    bar->setOnNewer([] {});
    bar->setGeometry(0, 0, w, 104);
  } else {
    auto* bar = new ChatAppBar(stage);
    bar->setTitle(header.title);
    const SyncStatus sync =
        sample == ScreenSample::offline ? SyncStatus::offlineStatus(nullptr) : SyncStatus{};
    bar->setSubtitle(offlineSubtitle(stage, sync, header.subtitle, true).value_or(QString()));
    bar->setOnBack([] {}, strings.chatAppBarBack());
    QList<QWidget*> actions;
    if (header.showSearch) {
      auto* button =
          new GlassIconButton(Icons::magnifyingGlass, ChatScreenStrings(strings).chatScreenSearch(), bar);
      button->setOnTap([] {});
      actions.append(button);
    }
    bar->setActions(actions);
    const std::optional<NoticeWorkspace> workspace =
        NoticeWorkspace{7, lang.pick(u"Grace Church"_s, u"Церковь Благодати"_s), std::nullopt, std::nullopt};
    bar->setAvatar(chatHeaderAvatarView(header.avatar, workspace, bar));
    bar->setGeometry(0, 0, w, 54);
  }
  if (pins) {
    auto* banner = new ChatPinnedBanner(stage);
    banner->setModel(pinnedBannerModel(screenPins(lang), sample == ScreenSample::channel ? 0 : 1, strings,
                                       ReplyPreviewLabels::fromL10n(ChatComposerStrings(strings))));
    banner->setOnTap([] {});
    banner->setOnList([] {}, ChatScreenStrings(strings).chatScreenAllPinned());
    banner->setGeometry(0, 54, w, ChatPinnedBanner::kHeight);
  }
  double bottom = 16;
  if (sample == ScreenSample::notices) {
    auto* footer = new WorkspaceNoticeFooter(nullptr, stage);
    footer->setWorkspace(
        NoticeWorkspace{7, lang.pick(u"Grace Church"_s, u"Церковь Благодати"_s), std::nullopt, std::nullopt});
    const int h = footer->heightForWidth(w);
    footer->setGeometry(0, stage->height() - h, w, h);
    bottom = h;
  }
  list->setInsets(top, bottom);
}

GalleryEntry screenEntry(const QString& name, ScreenSample sample, const ScreenLang& lang, QSize size) {
  return {u"chat-screen-"_s + name + u'-' + QString::number(size.width()) + u'-' + lang.code, size,
          [sample, lang](QWidget* stage) { buildScreen(stage, sample, lang); }};
}

}  // namespace
}  // namespace gallery_chat_screen

QList<GalleryEntry> chatScreenGalleryEntries() {
  using namespace gallery_chat_screen;
  QList<GalleryEntry> entries;
  const QList<std::pair<QString, ScreenSample>> samples = {
      {u"group"_s, ScreenSample::group},     {u"channel"_s, ScreenSample::channel},
      {u"thread"_s, ScreenSample::thread},   {u"notices"_s, ScreenSample::notices},
      {u"offline"_s, ScreenSample::offline}, {u"search"_s, ScreenSample::search},
      {u"saved"_s, ScreenSample::saved},
  };
  for (const ScreenLang& lang : {ScreenLang{u"en"_s, false}, ScreenLang{u"ru"_s, true}}) {
    for (const auto& [name, sample] : samples) {
      entries.append(screenEntry(name, sample, lang, {1280, 800}));
      entries.append(screenEntry(name, sample, lang, {700, 800}));
    }
  }
  return entries;
}

}  // namespace halvoren::gallery
