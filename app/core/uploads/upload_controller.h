// UploadController: the one way the client sends a file to the server. Each upload opens a presigned slot
// (init, with the caller's local id as Idempotency-Key), puts the bytes to the slot's storage URL through
// the S3Uploader (retried on no answer or a status of 500 and more: at most four attempts, 250 ms × 2^n plus
// jitter apart), and confirms; the avatar pipeline then attaches the upload to the profile (finalize). The
// result is the server's media upload id. At most three uploads run at once, first come, first served.
//
//   auto uploads = ref.watch(uploadControllerProvider);
//   qint64 id = co_await uploads->uploadChatFileFromBytes(localId, bytes, u"application/pdf"_s, workspaceId);
//   Subscription s = uploads->addListener([](const UploadStateMap&, const UploadStateMap& next) { … });
//   uploads->cancel(localId);                           // that upload ends with UploadCancelled
//   uploads->cancelAll();                               // sign-out: every upload, waiting or running
//
// Its state is the map from local id to UploadState, replaced by a new map on each step (progress
// included). A presigned URL is used only over https (plain http only to this machine); the bytes never go
// anywhere else and carry no credentials. Failures reach the caller as they came (HttpException,
// api::DeserializeFormatError, StateError), cancellations as UploadCancelled. UI thread only; shared: each
// running upload keeps the controller alive until it ends.
#pragma once

#include "app/core/uploads/s3_uploader.h"
#include "app/core/uploads/upload_slot_pool.h"
#include "app/core/uploads/upload_state.h"

#include "foundation/http/cancel_token.h"
#include "foundation/reactive/state_notifier.h"
#include "halvoren_api/model/users_models.h"

#include "foundation/async/task.h"

#include <functional>
#include <memory>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class UploadRepository;

class UploadController : public foundation::StateNotifier<UploadStateMap>,
                         public std::enable_shared_from_this<UploadController> {
 public:
  // A random whole number in [0, bound): the retry jitter.
  using RandomBelow = std::function<int(int bound)>;

  UploadController(std::shared_ptr<UploadRepository> repository, std::shared_ptr<S3Uploader> uploader,
                   std::shared_ptr<foundation::Clock> clock, RandomBelow random = {});
  ~UploadController() override;

  QCoro::Task<qint64> uploadChatImageFromBytes(QString localId, QByteArray bytes, QString contentType,
                                               std::optional<qint64> workspaceId = std::nullopt);
  QCoro::Task<qint64> uploadChatVideoFromFile(QString localId, QString path, QString contentType,
                                              std::optional<qint64> workspaceId = std::nullopt);
  QCoro::Task<qint64> uploadChatVideoPosterFromBytes(QString localId, QByteArray bytes,
                                                     std::optional<qint64> workspaceId = std::nullopt);
  QCoro::Task<qint64> uploadChatFileFromBytes(QString localId, QByteArray bytes, QString contentType,
                                              std::optional<qint64> workspaceId = std::nullopt);
  QCoro::Task<qint64> uploadChatVoiceFromFile(QString localId, QString path,
                                              std::optional<qint64> workspaceId = std::nullopt);
  QCoro::Task<qint64> uploadFormAttachmentFromFile(QString localId, QString path, QString contentType,
                                                   std::optional<qint64> workspaceId = std::nullopt);
  QCoro::Task<qint64> uploadIdeaImageFromBytes(QString localId, QByteArray bytes, QString contentType);
  QCoro::Task<qint64> uploadIdeaVideoFromFile(QString localId, QString path);
  // A confirmed avatar upload whose id the caller attaches elsewhere (a group's picture).
  QCoro::Task<qint64> uploadAvatarHandoffFromBytes(QString localId, QByteArray bytes);
  // The user's own avatar: confirmed, then finalized on the profile; gives the updated profile.
  QCoro::Task<api::UserProfileResponse> uploadAvatarFromBytes(QString localId, QByteArray bytes);

  void cancel(const QString& localId);
  void remove(const QString& localId);
  void cancelAll();

 protected:
  void onDispose() override;

 private:
  using PutFunction =
      std::function<QCoro::Task<>(QUrl url, S3Uploader::Progress progress, foundation::CancelToken token)>;
  struct Request {
    QString localId;
    api::MediaUploadKind kind = api::MediaUploadKind::CHAT_FILE;
    QString contentType;
    qint64 size = 0;
    std::optional<qint64> workspaceId;
    PutFunction put;
  };

  PutFunction putBytes(QByteArray bytes, QString contentType) const;
  PutFunction putFile(QString path, qint64 size, QString contentType) const;
  Request bytesRequest(QString localId, api::MediaUploadKind kind, QByteArray bytes, QString contentType,
                       std::optional<qint64> workspaceId) const;
  Request fileRequest(QString localId, api::MediaUploadKind kind, QString path, QString contentType,
                      std::optional<qint64> workspaceId) const;

  QCoro::Task<qint64> handoff(Request request);
  // Steps 1 to 7 of a pipeline while holding a slot: gives the confirmed media upload id.
  QCoro::Task<qint64> transferAndConfirm(Request request, foundation::CancelToken token);
  QCoro::Task<> putWithRetry(QString localId, QUrl url, PutFunction put, foundation::CancelToken token,
                             bool videoLog);
  void fail(const QString& localId, const foundation::CancelToken& token, std::exception_ptr error);
  void update(const QString& localId, const std::function<void(UploadState&)>& change);

  std::shared_ptr<UploadRepository> repository_;
  std::shared_ptr<S3Uploader> uploader_;
  std::shared_ptr<foundation::Clock> clock_;
  RandomBelow random_;
  UploadSlotPool pool_{3};
  QHash<QString, foundation::CancelToken> tokens_;
  int generation_ = 0;
};

}  // namespace halvoren
