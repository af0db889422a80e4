// UploadAvatarUploader: the profile set-up's AvatarUploader on the upload pipeline: the picked photo goes
// through the upload controller's avatar pipeline (slot, transfer, confirm, finalize on the profile), and
// the upload's progress is reported while its bytes travel.
//
//   overrides.push_back(avatarUploaderProvider.overrideWith([](Ref& ref) -> std::shared_ptr<AvatarUploader> {
//     return std::make_shared<UploadAvatarUploader>(ref.watch(uploadControllerProvider));
//   }));
//
// UI thread only; holds the controller.
#pragma once

#include "app/features/auth/application/profile_setup_providers.h"

#include <memory>

namespace halvoren {

class UploadController;

class UploadAvatarUploader : public AvatarUploader {
 public:
  explicit UploadAvatarUploader(std::shared_ptr<UploadController> uploads) : uploads_(std::move(uploads)) {}

  QCoro::Task<> uploadAvatarFromBytes(QByteArray bytes, QString localId,
                                      std::function<void(double)> onProgress) override;

 private:
  std::shared_ptr<UploadController> uploads_;
};

}  // namespace halvoren
