#include "app/features/chat/application/manage/chat_avatar_uploader.h"

namespace halvoren {

QCoro::Task<qint64> HandoffChatAvatarUploader::upload(QByteArray bytes, QString localId,
                                                      std::function<void(double)> onProgress) {
  auto uploads = uploads_;
  // The listener ends with this call on every path (the subscription is a local of the frame).
  foundation::Subscription progress =
      uploads->addListener([localId, onProgress](const UploadStateMap&, const UploadStateMap& next) {
        const auto it = next.constFind(localId);
        if (it == next.cend() || it->status != UploadStatus::uploading || it->progress <= 0) return;
        if (onProgress) onProgress(it->progress);
      });
  const qint64 mediaUploadId = co_await uploads->uploadAvatarHandoffFromBytes(localId, std::move(bytes));
  progress.cancel();
  co_return mediaUploadId;
}

const foundation::Provider<std::shared_ptr<ChatAvatarUploader>> chatAvatarUploaderProvider =
    foundation::Provider<std::shared_ptr<ChatAvatarUploader>>::autoDispose(
        QStringLiteral("chatAvatarUploaderProvider"),
        [](foundation::Ref& ref) -> std::shared_ptr<ChatAvatarUploader> {
          return std::make_shared<HandoffChatAvatarUploader>(ref.watch(uploadControllerProvider));
        });

}  // namespace halvoren
