#include "app/core/uploads/upload_repository.h"

#include "halvoren_api/api/uploads_api.h"
#include "halvoren_api/api/user_avatar_api.h"
#include "halvoren_api/src/deserialize/deserialize_error.h"

namespace halvoren {

UploadRepository::UploadRepository(std::shared_ptr<foundation::HttpClient> client)
    : uploads_(std::make_shared<api::UploadsApi>(client)),
      avatar_(std::make_shared<api::UserAvatarApi>(std::move(client))) {}

QCoro::Task<api::MediaUploadInitResponse> UploadRepository::init(QList<api::MediaUploadDescriptor> uploads,
                                                                 QString idempotencyKey) {
  auto api = uploads_;
  api::MediaUploadInitRequest request{.uploads = std::move(uploads)};
  auto reply = co_await api->initUploads(std::move(idempotencyKey), std::move(request));
  if (!reply.data) throw api::DeserializeFormatError(QStringLiteral("initUploads returned an empty body"));
  co_return reply.data->data;
}

QCoro::Task<> UploadRepository::confirm(QList<qint64> mediaUploadIds) {
  auto api = uploads_;
  api::MediaUploadConfirmRequest request{.mediaUploadIds = std::move(mediaUploadIds)};
  co_await api->confirmUploads(std::move(request));
}

QCoro::Task<api::UserProfileResponse> UploadRepository::finalizeAvatar(qint64 mediaUploadId) {
  auto api = avatar_;
  api::MediaUploadFinalizeRequest request{.mediaUploadId = mediaUploadId};
  auto reply = co_await api->finalizeUserAvatar(std::move(request));
  if (!reply.data)
    throw api::DeserializeFormatError(QStringLiteral("finalizeUserAvatar returned an empty body"));
  co_return reply.data->data;
}

}  // namespace halvoren
