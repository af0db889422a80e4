// UploadRepository: the REST side of an upload: opening a presigned slot (init, with an Idempotency-Key),
// confirming that the bytes are stored, and attaching a confirmed upload as the user's avatar.
//
//   UploadRepository repo(apiClient);
//   api::MediaUploadInitResponse slot = co_await repo.init({descriptor}, localId);
//   co_await repo.confirm({slot.uploads[0].mediaUploadId});
//
// A reply without data fails with api::DeserializeFormatError ("initUploads returned an empty body").
// UI thread only; calls keep the API objects alive, so the repository may go away meanwhile.
#pragma once

#include "halvoren_api/model/uploads_models.h"
#include "halvoren_api/model/users_models.h"

#include "foundation/async/task.h"

#include <QtCore/QList>

#include <memory>

namespace halvoren {
namespace foundation {
class HttpClient;
}
namespace api {
class UploadsApi;
class UserAvatarApi;
}  // namespace api

class UploadRepository {
 public:
  explicit UploadRepository(std::shared_ptr<foundation::HttpClient> client);
  virtual ~UploadRepository() = default;

  virtual QCoro::Task<api::MediaUploadInitResponse> init(QList<api::MediaUploadDescriptor> uploads,
                                                         QString idempotencyKey);
  virtual QCoro::Task<> confirm(QList<qint64> mediaUploadIds);
  virtual QCoro::Task<api::UserProfileResponse> finalizeAvatar(qint64 mediaUploadId);

 protected:
  UploadRepository() = default;  // for fakes

 private:
  std::shared_ptr<api::UploadsApi> uploads_;
  std::shared_ptr<api::UserAvatarApi> avatar_;
};

}  // namespace halvoren
