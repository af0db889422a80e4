#include "app/main/upload_avatar_uploader.h"

#include "app/core/uploads/upload_controller.h"

namespace halvoren {

QCoro::Task<> UploadAvatarUploader::uploadAvatarFromBytes(QByteArray bytes, QString localId,
                                                          std::function<void(double)> onProgress) {
  auto uploads = uploads_;
  foundation::Subscription progress;
  if (onProgress) {
    progress = uploads->addListener([localId, onProgress](const UploadStateMap&, const UploadStateMap& next) {
      const auto it = next.constFind(localId);
      if (it != next.constEnd() && it->status == UploadStatus::uploading) onProgress(it->progress);
    });
  }
  std::exception_ptr failure;
  try {
    co_await uploads->uploadAvatarFromBytes(localId, std::move(bytes));
  } catch (...) {
    failure = std::current_exception();
  }
  uploads->remove(localId);
  if (failure) std::rethrow_exception(failure);
}

}  // namespace halvoren
