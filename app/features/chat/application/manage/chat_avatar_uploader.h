// ChatAvatarUploader: sends the bytes of a picture that will become a group's or channel's photo and gives
// the confirmed media upload id; attaching it to the chat is the caller's step (finalizeChatAvatar).
// chatAvatarUploaderProvider gives the one on the upload controller's avatar hand-off pipeline (kind AVATAR,
// "image/jpeg", the byte length as size).
//
//   auto uploader = container.read(chatAvatarUploaderProvider);
//   qint64 id = co_await uploader->upload(bytes, localId, [](double p) { showProgress(p); });
//
// onProgress hears only progress above 0 of this upload while its bytes travel. Failures reach the caller as
// the upload controller threw them. UI thread only; a running upload keeps the uploader alive.
#pragma once

#include "app/core/uploads/upload_providers.h"

#include "foundation/di/provider.h"

#include "foundation/async/task.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <functional>
#include <memory>

namespace halvoren {

class ChatAvatarUploader {
 public:
  virtual ~ChatAvatarUploader() = default;
  virtual QCoro::Task<qint64> upload(QByteArray bytes, QString localId,
                                     std::function<void(double)> onProgress) = 0;
};

// The avatar hand-off of the upload controller, with the progress read from its state map.
class HandoffChatAvatarUploader final : public ChatAvatarUploader {
 public:
  explicit HandoffChatAvatarUploader(std::shared_ptr<UploadController> uploads)
      : uploads_(std::move(uploads)) {}
  QCoro::Task<qint64> upload(QByteArray bytes, QString localId,
                             std::function<void(double)> onProgress) override;

 private:
  std::shared_ptr<UploadController> uploads_;
};

extern const foundation::Provider<std::shared_ptr<ChatAvatarUploader>> chatAvatarUploaderProvider;

}  // namespace halvoren
