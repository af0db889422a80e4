#include "app/features/chat/presentation/compose_bar/chat_compose_sink.h"

#include "app/features/chat/application/conversation/chat_controller.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

namespace {

class ControllerComposeSink final : public ChatComposeSink {
 public:
  ControllerComposeSink(foundation::ProviderContainer& container, ChatKey key)
      : container_(container), key_(std::move(key)) {}

  QCoro::Task<bool> sendText(QString text) override { return chat()->sendText(std::move(text)); }
  QCoro::Task<> editMessage(qint64 messageId, QString text, std::optional<QList<qint64>> keptIds) override {
    return chat()->editMessage(messageId, std::move(text), std::move(keptIds));
  }
  QCoro::Task<> sendImage(QString caption, QList<PendingImage> images) override {
    return chat()->sendImage(std::move(caption), std::move(images));
  }
  QCoro::Task<> sendVideo(QString caption, qint64 durationMs, qint64 height,
                          std::optional<QString> posterPath, QString path, qint64 width) override {
    return chat()->sendVideo(std::move(caption), durationMs, height, std::move(posterPath), std::move(path),
                             width);
  }
  QCoro::Task<> sendAlbum(QString caption, QList<PendingMedia> items) override {
    return chat()->sendAlbum(std::move(caption), std::move(items));
  }
  QCoro::Task<> sendFile(QByteArray bytes, QString caption, QString fileName, QString contentType) override {
    return chat()->sendFile(std::move(bytes), std::move(caption), std::move(fileName),
                            std::move(contentType));
  }
  QCoro::Task<> sendVoice(qint64 durationMs, QString path, QList<int> waveform) override {
    return chat()->sendVoice(durationMs, std::move(path), std::move(waveform));
  }
  QCoro::Task<> sendPoll(QString question, QStringList options, bool multiChoice, bool anonymous) override {
    return chat()->sendPoll(std::move(question), std::move(options), multiChoice, anonymous);
  }
  QCoro::Task<> sendSharedContact(ChatContactCard contact) override {
    return chat()->sendSharedContact(std::move(contact));
  }
  void notifyTyping() override { chat()->notifyTyping(); }
  void clearReplyTarget() override { chat()->clearReplyTarget(); }
  void cancelEditing() override { chat()->cancelEditing(); }

 private:
  std::shared_ptr<ChatController> chat() { return container_.read(chatControllerProvider(key_).notifier()); }

  foundation::ProviderContainer& container_;
  ChatKey key_;
};

}  // namespace

std::shared_ptr<ChatComposeSink> controllerComposeSink(foundation::ProviderContainer& container,
                                                       ChatKey key) {
  return std::make_shared<ControllerComposeSink>(container, std::move(key));
}

const foundation::ProviderFamily<std::shared_ptr<ChatComposeSink>, ChatKey> chatComposeSinkProvider =
    foundation::ProviderFamily<std::shared_ptr<ChatComposeSink>, ChatKey>::autoDispose(
        QStringLiteral("chatComposeSinkProvider"),
        [](foundation::Ref& ref, const ChatKey& key) { return controllerComposeSink(ref.container(), key); });

}  // namespace halvoren
