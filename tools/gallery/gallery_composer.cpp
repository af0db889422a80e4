// Gallery entries of the chat composer and what stands around it, in English and Russian: the composer's
// faces (empty, typing, editing with its attachments strip, replying with mention suggestions, recording,
// locked, with the caption sheet's attachments), the emoji panel, the attach and caption sheets, and the
// chat's app bar, search bar and empty state.
#include "tools/gallery/gallery_catalog.h"
#include "tools/gallery/gallery_emoji_sample.h"

#include "app/core/audio/audio_providers.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/glass/glass_icon_button.h"
#include "app/core/ui/inputs/focus_node.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/features/chat/application/voice/voice_recorder_backend.h"
#include "app/features/chat/application/voice/voice_recorder_controller.h"
#include "app/features/chat/presentation/composer/attach_sheet.h"
#include "app/features/chat/presentation/composer/chat_app_bar.h"
#include "app/features/chat/presentation/composer/chat_composer.h"
#include "app/features/chat/presentation/composer/chat_empty_state.h"
#include "app/features/chat/presentation/composer/chat_search_bar.h"
#include "app/features/chat/presentation/composer/composer_glyphs.h"
#include "app/features/chat/presentation/composer/edit_attachments_strip.h"
#include "app/features/chat/presentation/composer/emoji_composer_panel.h"
#include "app/features/chat/presentation/composer/media_caption_sheet.h"
#include "app/features/chat/presentation/composer/mention_suggestions.h"
#include "app/features/chat/presentation/composer/reply_preview_labels.h"
#include "app/features/chat/presentation/composer/stored_recent_emojis.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/chat_composer_strings.h"

#include "foundation/async/fake_clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/ports/fake_audio_recorder.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <memory>

namespace halvoren::gallery {

namespace gallery_composer {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// One composer's world: its own clock, fake microphone, container, text and focus; the widgets built on it go
// first, while the container is still there.
class ComposerHost : public QWidget {
 public:
  explicit ComposerHost(QWidget* parent) : QWidget(parent) {
    std::vector<foundation::Override> overrides;
    overrides.push_back(
        foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock)));
    overrides.push_back(
        audioRecorderPortProvider.overrideWithValue(std::shared_ptr<foundation::AudioRecorder>(microphone)));
    overrides.push_back(voiceRecordingDirectoryProvider.overrideWithValue(recordings.path()));
    overrides.push_back(emojiCatalogLoaderProvider.overrideWithValue(sampleEmojiLoader()));
    overrides.push_back(recentEmojiStoreProvider.overrideWithValue(
        std::shared_ptr<RecentEmojiStore>(std::make_shared<MemoryRecentEmojiStore>())));
    container = std::make_unique<foundation::ProviderContainer>(std::move(overrides));
  }
  ~ComposerHost() override {
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    if (auto recorder = recorderHandle) foundation::spawn(recorder->stop(true), u"[Gallery]"_s);
    clock->advance(5s);
    clock->flushMicrotasks();
  }
  ChatComposerInputs inputs() const {
    const auto s = ChatComposerStrings::of(this);
    ChatComposerInputs in;
    in.onToggleEmoji = [] {};
    in.onSend = [] {};
    in.hintText = s.composerMessageHint();
    in.sendLabel = s.composerSend();
    in.onAttach = [] {};
    in.onSendVoice = [](VoiceRecording) {};
    in.voiceLabels = VoiceComposerLabels::of(s);
    in.onPasteMedia = [](ClipboardMedia) {};
    return in;
  }
  ChatComposer* composer(const ChatComposerInputs& in, const QRect& box) {
    auto* c = new ChatComposer(*container, &text, &focus, this);
    c->setInputs(in);
    c->setGeometry(box);
    return c;
  }
  void record(bool locked, std::chrono::milliseconds length) {
    recorderHandle = container->read(voiceRecorderControllerProvider.notifier());
    foundation::spawn(recorderHandle->start(locked), u"[Gallery]"_s);
    clock->flushMicrotasks();
    for (auto t = 0ms; t < length; t += 100ms) {
      microphone->level = -40.0 + 30.0 * std::abs(std::sin(t.count() / 700.0));
      clock->advance(100ms);
    }
  }

  std::shared_ptr<foundation::FakeClock> clock = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<foundation::FakeAudioRecorder> microphone =
      std::make_shared<foundation::FakeAudioRecorder>();
  QTemporaryDir recordings;
  std::unique_ptr<foundation::ProviderContainer> container;
  std::shared_ptr<VoiceRecorderController> recorderHandle;
  TextEditingController text;
  FocusNode focus;
};

// A caption for each state, in the small secondary style.
class Caption : public QWidget {
 public:
  Caption(QString text, QWidget* parent) : QWidget(parent), text_(std::move(text)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QFont font;
    font.setFamily(u"Inter"_s);
    font.setPixelSize(12);
    p.setFont(font);
    p.setPen(QColor(142, 142, 147));
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, text_);
  }

 private:
  QString text_;
};

ComposerHost* host(QWidget* stage, const QString& language, const QRect& box) {
  stage->window()->setLocale(QLocale(language));
  auto* h = new ComposerHost(stage);
  h->setLocale(QLocale(language));
  h->setGeometry(box);
  return h;
}

ChatAttachment sampleAttachment(qint64 id, const QString& kind) {
  ChatAttachment a;
  a.mediaUploadId = id;
  a.kind = kind;
  return a;
}

QList<ChatParticipantInfo> sampleParticipants(bool ru) {
  QList<ChatParticipantInfo> people;
  const QStringList names =
      ru ? QStringList{u"Анна"_s, u"Андрей"_s, u"Алиса"_s} : QStringList{u"Anna"_s, u"Andrew"_s, u"Alice"_s};
  const QStringList lasts = ru ? QStringList{u"Петрова"_s, u"Смирнов"_s, u"Кузнецова"_s}
                               : QStringList{u"Peterson"_s, u"Smith"_s, u"Kuznetsova"_s};
  const QStringList handles{u"anna"_s, u"andrew_s"_s, u"alice.k"_s};
  for (int i = 0; i < names.size(); ++i) {
    ChatParticipantInfo p;
    p.id = 10 + i;
    p.firstName = names[i];
    p.lastName = lasts[i];
    p.username = handles[i];
    people.append(p);
  }
  return people;
}

GalleryEntry composerStates(const QString& name, const QString& language) {
  return {
      name, {440, 1130}, [language](QWidget* stage) {
        const bool ru = language == u"ru";
        int y = 12;
        auto label = [&](const QString& text) {
          auto* c = new Caption(text, stage);
          c->setGeometry(16, y, 400, 18);
          y += 20;
        };
        auto row = [&](const QString& caption, int height, auto&& build) {
          label(caption);
          ComposerHost* h = host(stage, language, QRect(0, y, 440, height));
          build(h);
          y += height + 10;
        };
        row(u"empty"_s, 52, [](ComposerHost* h) { h->composer(h->inputs(), QRect(8, 4, 424, 44)); });
        row(u"typing"_s, 112, [ru](ComposerHost* h) {
          h->text.setText(
              ru ? u"Встречаемся в воскресенье после служения у входа в зал, не опаздывайте!"_s
                 : u"Let's meet on Sunday after the service by the hall entrance, don't be late!"_s);
          h->composer(h->inputs(), QRect(8, 4, 424, 104));
        });
        row(u"editing"_s, 120, [ru](ComposerHost* h) {
          auto* strip = new EditAttachmentsStrip(h);
          const auto s = ChatComposerStrings::of(h);
          strip->setLabels(s.composerRemoveAttachment(), s.composerRestoreAttachment());
          strip->setAttachments({sampleAttachment(1, u"CHAT_IMAGE"_s), sampleAttachment(2, u"CHAT_VIDEO"_s),
                                 sampleAttachment(3, u"CHAT_FILE"_s)},
                                {2}, [](qint64) {});
          strip->setGeometry(0, 0, 440, 64);
          ChatComposerInputs in = h->inputs();
          in.onAttach = nullptr;
          in.onSendVoice = nullptr;
          in.onPasteMedia = nullptr;
          in.sendIcon = composer_glyphs::editConfirm;
          in.allowEmptySend = true;
          h->text.setText(ru ? u"Исправленная подпись"_s : u"Corrected caption"_s);
          h->composer(in, QRect(8, 70, 424, 44));
        });
        row(u"replying, with mention suggestions"_s, 244, [ru](ComposerHost* h) {
          auto* mentions = new MentionSuggestions(h);
          mentions->setCandidates(sampleParticipants(ru));
          mentions->setGeometry(8, 0, 424, mentions->sizeHint().height());
          const auto labels = ReplyPreviewLabels::fromL10n(ChatComposerStrings::of(h));
          auto* reply = new Caption(
              u"↩ "_s + (ru ? u"Анна Петрова · "_s : u"Anna Peterson · "_s) + labels.labelFor(u"IMAGE"_s), h);
          reply->setGeometry(20, mentions->height() + 2, 400, 20);
          h->text.setText(u"@an"_s);
          h->composer(h->inputs(), QRect(8, mentions->height() + 26, 424, 44));
        });
        row(u"recording (held), 1:05"_s, 120, [](ComposerHost* h) {
          ChatComposer* c = h->composer(h->inputs(), QRect(8, 38, 424, 44));
          h->record(false, 65'900ms);
          (void)c;
        });
        row(u"recording (held), slid to cancel"_s, 120, [](ComposerHost* h) {
          h->composer(h->inputs(), QRect(8, 38, 424, 44));
          h->record(false, 4'000ms);
          h->recorderHandle->setCancelling(true);
        });
        row(u"locked"_s, 52, [](ComposerHost* h) {
          h->composer(h->inputs(), QRect(8, 4, 424, 44));
          h->record(true, 12'300ms);
        });
        row(u"read-only"_s, 52, [](ComposerHost* h) {
          ChatComposerInputs in = h->inputs();
          in.canWrite = false;
          in.readOnlyText = ChatComposerStrings::of(h).composerReadOnlyChannel();
          h->composer(in, QRect(8, 4, 424, 40));
        });
      }};
}

GalleryEntry emojiPanel(const QString& name, const QString& language, double width) {
  return {name, {static_cast<int>(width), 420}, [language, width](QWidget* stage) {
            ComposerHost* h = host(stage, language, QRect(0, 0, static_cast<int>(width), 420));
            auto* panel = new EmojiComposerPanel(*h->container, h);
            panel->setGeometry(0, 0, static_cast<int>(width), EmojiComposerPanel::kHeight + 10);
            h->composer(h->inputs(),
                        QRect(8, EmojiComposerPanel::kHeight + 20, static_cast<int>(width) - 16, 44));
            h->clock->advance(10ms);
          }};
}

QCoro::Task<> openAttach(QWidget* stage) {
  std::optional<AttachResult> ignored = co_await showAttachSheet(stage, AttachSheetMode::chat);
  (void)ignored;
}

QCoro::Task<> openCaption(QWidget* stage, QString initial, QList<CaptionItem> items) {
  std::optional<QString> ignored = co_await showMediaCaptionSheet(stage, initial, items);
  (void)ignored;
}

GalleryEntry attachSheet(const QString& name, const QString& language, AttachTab tab) {
  return {name, {420, 720}, [language, tab](QWidget* stage) {
            stage->window()->setLocale(QLocale(language));
            foundation::spawn(openAttach(stage), u"[Gallery]"_s);
            if (auto* sheet = stage->window()->findChild<AttachSheet*>()) sheet->selectTab(tab);
          }};
}

GalleryEntry captionSheet(const QString& name, const QString& language) {
  return {name, {420, 520}, [language](QWidget* stage) {
            stage->window()->setLocale(QLocale(language));
            static QTemporaryDir dir;
            QList<CaptionItem> items;
            const QList<QColor> tones{QColor(0x6E4FE0), QColor(0x34C759), QColor(0xFF8D28)};
            for (int i = 0; i < tones.size(); ++i) {
              QImage image(320, 240, QImage::Format_RGB32);
              QPainter p(&image);
              p.fillRect(image.rect(), tones[i]);
              p.setBrush(tones[i].lighter(150));
              p.setPen(Qt::NoPen);
              p.drawEllipse(QPoint(220, 80), 60, 60);
              p.end();
              const QString path = QDir(dir.path()).filePath(QStringLiteral("pic%1.png").arg(i));
              image.save(path);
              items.append(CaptionImageFileItem{path});
            }
            items.append(CaptionVideoFileItem{});
            const bool ru = language == u"ru";
            items.append(CaptionDocumentItem{
                ru ? u"Отчёт служения за квартал.pdf"_s : u"Quarterly ministry report.pdf"_s, 1536 * 1024});
            const QString initial = ru ? u"Фото с праздника"_s : u"Photos from the celebration"_s;
            foundation::spawn(openCaption(stage, initial, items), u"[Gallery]"_s);
          }};
}

GalleryEntry bars(const QString& name, const QString& language) {
  return {name, {420, 520}, [language](QWidget* stage) {
            ComposerHost* h = host(stage, language, QRect(0, 0, 420, 520));
            const bool ru = language == u"ru";
            const auto s = ChatComposerStrings::of(h);
            auto* appBar = new ChatAppBar(h);
            appBar->setGeometry(0, 8, 420, 54);
            appBar->setTitle(ru ? u"Молодёжное служение"_s : u"Youth ministry"_s);
            appBar->setSubtitle(ru ? u"24 участника"_s : u"24 members"_s);
            appBar->setOnBack([] {}, s.chatAppBarBack());
            auto* search = new GlassIconButton(composer_glyphs::search, s.chatSearchHint());
            search->setOnTap([] {});
            appBar->setActions({search});
            auto* avatar = new HalvorenAvatar(ru ? u"Молодёжь"_s : u"Youth"_s, 4, 40);
            appBar->setAvatar(avatar);
            auto* typingBar = new ChatAppBar(h);
            typingBar->setGeometry(0, 70, 420, 54);
            typingBar->setTitle(ru ? u"Анна Петрова"_s : u"Anna Peterson"_s);
            typingBar->setOnBack([] {}, s.chatAppBarBack());
            typingBar->setTyping(true, ru ? u"печатает…"_s : u"typing…"_s);
            static TextEditingController query;
            query.setText(ru ? u"служение"_s : u"service"_s);
            auto* searchBar = new ChatSearchBar(&query, ChatSearchLabels::of(AppLocalizations::of(h)), h);
            searchBar->setGeometry(0, 136, 420, 104);
            searchBar->setOnClose([] {});
            searchBar->setOnOlder([] {});
            searchBar->setState({.total = 12, .position = 3, .hasMore = true, .queryActionable = true});
            auto* failed = new ChatSearchBar(&query, ChatSearchLabels::of(AppLocalizations::of(h)), h);
            failed->setGeometry(0, 244, 420, 104);
            failed->setOnClose([] {});
            failed->setState({.failed = true, .queryActionable = true});
            auto* empty = new ChatEmptyState(s.chatEmptyTitle(), s.chatEmptySubtitle(), h);
            empty->setGeometry(0, 352, 420, 168);
          }};
}

}  // namespace
}  // namespace gallery_composer

QList<GalleryEntry> composerGalleryEntries() {
  using namespace gallery_composer;
  QList<GalleryEntry> entries;
  for (const QString& lang : {u"en"_s, u"ru"_s}) {
    entries.append(composerStates(u"composer-states-"_s + lang, lang));
    entries.append(emojiPanel(u"composer-emoji-panel-"_s + lang, lang, 420));
    entries.append(attachSheet(u"composer-attach-sheet-"_s + lang, lang, AttachTab::media));
    entries.append(attachSheet(u"composer-attach-sheet-file-"_s + lang, lang, AttachTab::file));
    entries.append(captionSheet(u"composer-caption-sheet-"_s + lang, lang));
    entries.append(bars(u"composer-bars-"_s + lang, lang));
  }
  return entries;
}

}  // namespace halvoren::gallery
