// Gallery entries of the chat's bottom bar, in English and Russian: idle, typing, answering a message,
// editing a photo message with its attachments strip, and the drop highlight over a conversation.
#include "tools/gallery/gallery_catalog.h"

#include "app/core/audio/audio_providers.h"
#include "app/core/auth/current_user.h"
#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/features/chat/application/voice/voice_recorder_controller.h"
#include "app/features/chat/data/chat_draft_providers.h"
#include "app/features/chat/presentation/compose_bar/chat_compose_bar.h"
#include "app/features/chat/presentation/compose_bar/chat_compose_sink.h"
#include "app/features/chat/presentation/compose_bar/chat_compose_state.h"
#include "app/features/chat/presentation/compose_bar/chat_drop_overlay.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/ports/fake_audio_recorder.h"
#include "foundation/reactive/state_notifier.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QLocale>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPainter>

#include <memory>

namespace halvoren::gallery {

namespace gallery_compose_bar {
namespace {

using namespace Qt::StringLiterals;

class GalleryComposeState : public foundation::StateNotifier<ChatComposeState> {
 public:
  GalleryComposeState() : StateNotifier(ChatComposeState{}) {}
  void set(ChatComposeState next) { setState(std::move(next)); }
};

inline const auto galleryComposeStateProvider =
    foundation::NotifierProvider<GalleryComposeState>::keepAlive(u"galleryComposeStateProvider"_s);

// Takes everything and does nothing: the gallery only looks.
class IdleComposeSink final : public ChatComposeSink {
 public:
  QCoro::Task<bool> sendText(QString) override { co_return true; }
  QCoro::Task<> editMessage(qint64, QString, std::optional<QList<qint64>>) override { co_return; }
  QCoro::Task<> sendImage(QString, QList<PendingImage>) override { co_return; }
  QCoro::Task<> sendVideo(QString, qint64, qint64, std::optional<QString>, QString, qint64) override {
    co_return;
  }
  QCoro::Task<> sendAlbum(QString, QList<PendingMedia>) override { co_return; }
  QCoro::Task<> sendFile(QByteArray, QString, QString, QString) override { co_return; }
  QCoro::Task<> sendVoice(qint64, QString, QList<int>) override { co_return; }
  QCoro::Task<> sendPoll(QString, QStringList, bool, bool) override { co_return; }
  QCoro::Task<> sendSharedContact(ChatContactCard) override { co_return; }
  void notifyTyping() override {}
  void clearReplyTarget() override {}
  void cancelEditing() override {}
};

// One bar's world: its clock, microphone, database for the draft, and the chat state it shows.
class ComposeBarHost : public QWidget {
 public:
  ComposeBarHost(QWidget* parent, const QString& language, ChatComposeState state) : QWidget(parent) {
    setLocale(QLocale(language));
    db = AppDatabase::atFile({.supportDirectory = [d = folder.path()] { return d; }});
    std::vector<foundation::Override> overrides;
    overrides.push_back(
        foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock)));
    overrides.push_back(audioRecorderPortProvider.overrideWithValue(
        std::shared_ptr<foundation::AudioRecorder>(std::make_shared<foundation::FakeAudioRecorder>())));
    overrides.push_back(voiceRecordingDirectoryProvider.overrideWithValue(folder.path()));
    overrides.push_back(chatDraftStoreProvider.overrideWithValue(
        std::make_shared<ChatDraftStore>(std::make_shared<KvDao>(db, clock))));
    overrides.push_back(chatComposeStateProvider.overrideWith(
        [](foundation::Ref& ref, const ChatKey&) { return ref.watch(galleryComposeStateProvider); }));
    overrides.push_back(chatComposeSinkProvider.overrideWith([](foundation::Ref&, const ChatKey&) {
      return std::shared_ptr<ChatComposeSink>(std::make_shared<IdleComposeSink>());
    }));
    overrides.push_back(currentUserIdProvider.overrideWithValue(std::optional<qint64>(7)));
    container = std::make_unique<foundation::ProviderContainer>(std::move(overrides));
    container->read(galleryComposeStateProvider.notifier())->set(std::move(state));
    bar = new ChatComposeBar(*container, ChatArgs{.chatId = 1}, this);
  }
  ~ComposeBarHost() override {
    delete bar;
    // The bar saves its draft as it goes: let that write finish before the database does.
    QElapsedTimer waited;
    waited.start();
    while (!db->connection().isIdle() && waited.elapsed() < 2000) QCoreApplication::processEvents();
    container.reset();
  }
  int place(int y, int width) {
    bar->setGeometry(0, 0, width, bar->sizeHint().height());
    setGeometry(0, y, width, bar->height());
    return bar->height();
  }

  std::shared_ptr<foundation::FakeClock> clock = std::make_shared<foundation::FakeClock>();
  QTemporaryDir folder;
  std::shared_ptr<AppDatabase> db;
  std::unique_ptr<foundation::ProviderContainer> container;
  ChatComposeBar* bar = nullptr;
};

class BarCaption : public QWidget {
 public:
  BarCaption(QString text, QWidget* parent) : QWidget(parent), text_(std::move(text)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QFont font(u"Inter"_s);
    font.setPixelSize(12);
    p.setFont(font);
    p.setPen(QColor(142, 142, 147));
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, text_);
  }

 private:
  QString text_;
};

ChatMessage galleryMessage(qint64 id, MessageContent content, const QString& sender) {
  ChatMessage m;
  m.id = id;
  m.content = std::move(content);
  m.senderName = sender;
  return m;
}

ChatAttachment galleryUpload(qint64 id, const char16_t* kind) {
  ChatAttachment a;
  a.mediaUploadId = id;
  a.kind = QString::fromUtf16(kind);
  return a;
}

GalleryEntry composeBarStates(const QString& name, const QString& language) {
  return {name, {440, 560}, [language](QWidget* stage) {
            stage->window()->setLocale(QLocale(language));
            const bool ru = language == u"ru";
            int y = 10;
            auto row = [&](const QString& caption, ChatComposeState state, const QString& typed) {
              auto* label = new BarCaption(caption, stage);
              label->setGeometry(16, y, 400, 18);
              y += 20;
              auto* host = new ComposeBarHost(stage, language, std::move(state));
              if (!typed.isEmpty()) host->bar->text()->setText(typed);
              y += host->place(y, 440) + 10;
            };
            row(u"idle"_s, {}, {});
            row(u"typing"_s, {},
                ru ? u"Встречаемся в воскресенье после служения у входа в зал"_s
                   : u"Let's meet on Sunday after the service by the hall entrance"_s);
            ChatComposeState replying;
            replying.replyTarget =
                galleryMessage(5,
                               TextContent{ru ? u"Кто сможет помочь с уборкой после праздника?"_s
                                              : u"Who can help tidy up after the celebration?"_s},
                               ru ? u"Анна Петрова"_s : u"Anna Peterson"_s);
            row(u"replying"_s, replying, ru ? u"Я смогу!"_s : u"I can!"_s);
            ChatComposeState editing;
            ChatMessage photos = galleryMessage(
                6, AlbumContent{ru ? u"Фото с праздника"_s : u"Photos from the feast"_s}, u""_s);
            photos.attachments = {galleryUpload(1, chat_media_kind::image),
                                  galleryUpload(2, chat_media_kind::image),
                                  galleryUpload(3, chat_media_kind::file)};
            editing.editTarget = photos;
            row(u"editing with attachments"_s, editing, {});
          }};
}

GalleryEntry dropOverlay(const QString& name, const QString& language) {
  return {name, {420, 360}, [language](QWidget* stage) {
            stage->window()->setLocale(QLocale(language));
            auto* behind =
                new BarCaption(language == u"ru" ? u"Сообщения чата…"_s : u"Chat messages…"_s, stage);
            behind->setGeometry(16, 16, 300, 20);
            auto* overlay = new ChatDropOverlay(stage);
            overlay->setLocale(QLocale(language));
            overlay->setGeometry(0, 0, 420, 360);
          }};
}

}  // namespace
}  // namespace gallery_compose_bar

QList<GalleryEntry> composeBarGalleryEntries() {
  using namespace gallery_compose_bar;
  return {
      composeBarStates(u"compose-bar-en"_s, u"en"_s),
      composeBarStates(u"compose-bar-ru"_s, u"ru"_s),
      dropOverlay(u"chat-drop-overlay-en"_s, u"en"_s),
      dropOverlay(u"chat-drop-overlay-ru"_s, u"ru"_s),
  };
}

}  // namespace halvoren::gallery
