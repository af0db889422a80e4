#include "app/core/uploads/upload_controller.h"

#include "app/core/errors/error_description.h"
#include "app/core/uploads/upload_cancelled.h"
#include "app/core/uploads/upload_content_types.h"
#include "app/core/uploads/upload_repository.h"

#include "foundation/async/clock.h"
#include "foundation/async/completer.h"
#include "foundation/async/spawn.h"
#include "foundation/http/http_exception.h"
#include "foundation/http/url_origin.h"

#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>

#include <algorithm>

namespace halvoren {

namespace {

constexpr int kLastAttempt = 3;

// An avatar goes as it was picked (the desktop's cropper passes PNG, WebP and GIF through unchanged), so its
// type is read from the bytes; only bytes of no known picture keep the historical JPEG label.
QString avatarContentType(const QByteArray& bytes) {
  return pictureContentType(bytes).value_or(QStringLiteral("image/jpeg"));
}

template <typename T>
QCoro::Task<> settle(QCoro::Task<T> call, foundation::Completer<T> done) {
  try {
    done.tryComplete(co_await std::move(call));
  } catch (...) {
    done.tryCompleteError(std::current_exception());
  }
}

// The call's outcome, or UploadCancelled as soon as the token is cancelled; a call that loses runs on and
// its outcome is dropped.
template <typename T>
QCoro::Task<T> raced(QCoro::Task<T> call, foundation::CancelToken token) {
  foundation::Completer<T> done;
  foundation::CancelToken::Registration hook =
      token.onCancel([done]() mutable { done.tryCompleteError(std::make_exception_ptr(UploadCancelled())); });
  foundation::spawn(settle(std::move(call), done), QStringLiteral("[Uploads]"));
  co_return co_await done.future();
}

QCoro::Task<bool> confirmed(std::shared_ptr<UploadRepository> repository, qint64 mediaUploadId) {
  QList<qint64> ids{mediaUploadId};
  co_await repository->confirm(std::move(ids));
  co_return true;
}

QCoro::Task<api::MediaUploadInitResponse> initialized(std::shared_ptr<UploadRepository> repository,
                                                      api::MediaUploadDescriptor descriptor, QString key) {
  QList<api::MediaUploadDescriptor> uploads{descriptor};
  co_return co_await repository->init(std::move(uploads), std::move(key));
}

QCoro::Task<api::UserProfileResponse> finalized(std::shared_ptr<UploadRepository> repository,
                                                qint64 mediaUploadId) {
  co_return co_await repository->finalizeAvatar(mediaUploadId);
}

qint64 fileLength(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists() || !info.isFile() || !info.isReadable())
    throw Error(QStringLiteral("cannot read the file to upload: ") + info.fileName());
  return info.size();
}

QString errorText(const std::exception_ptr& error) { return foundation::describeException(error); }

}  // namespace

UploadController::UploadController(std::shared_ptr<UploadRepository> repository,
                                   std::shared_ptr<S3Uploader> uploader,
                                   std::shared_ptr<foundation::Clock> clock, RandomBelow random)
    : StateNotifier(UploadStateMap{}),
      repository_(std::move(repository)),
      uploader_(std::move(uploader)),
      clock_(std::move(clock)),
      random_(random ? std::move(random) : RandomBelow([](int bound) {
        return int(QRandomGenerator::global()->bounded(bound));
      })) {}

UploadController::~UploadController() { dispose(); }

// --- Entries ---------------------------------------------------------------------------------------------

UploadController::PutFunction UploadController::putBytes(QByteArray bytes, QString contentType) const {
  return [uploader = uploader_, bytes = std::move(bytes), contentType = std::move(contentType)](
             QUrl url, S3Uploader::Progress progress, foundation::CancelToken token) {
    return uploader->uploadBytes(std::move(url), bytes, contentType, std::move(progress), std::move(token));
  };
}

UploadController::PutFunction UploadController::putFile(QString path, qint64 size,
                                                        QString contentType) const {
  return [uploader = uploader_, path = std::move(path), size, contentType = std::move(contentType)](
             QUrl url, S3Uploader::Progress progress, foundation::CancelToken token) {
    return uploader->uploadFile(std::move(url), path, size, contentType, std::move(progress),
                                std::move(token));
  };
}

UploadController::Request UploadController::bytesRequest(QString localId, api::MediaUploadKind kind,
                                                         QByteArray bytes, QString contentType,
                                                         std::optional<qint64> workspaceId) const {
  const qint64 size = bytes.size();
  return Request{.localId = std::move(localId),
                 .kind = kind,
                 .contentType = contentType,
                 .size = size,
                 .workspaceId = workspaceId,
                 .put = putBytes(std::move(bytes), contentType)};
}

UploadController::Request UploadController::fileRequest(QString localId, api::MediaUploadKind kind,
                                                        QString path, QString contentType,
                                                        std::optional<qint64> workspaceId) const {
  const qint64 size = fileLength(path);  // before the upload is queued
  return Request{.localId = std::move(localId),
                 .kind = kind,
                 .contentType = contentType,
                 .size = size,
                 .workspaceId = workspaceId,
                 .put = putFile(std::move(path), size, contentType)};
}

QCoro::Task<qint64> UploadController::uploadChatImageFromBytes(QString localId, QByteArray bytes,
                                                               QString contentType,
                                                               std::optional<qint64> workspaceId) {
  Request request = bytesRequest(std::move(localId), api::MediaUploadKind::CHAT_IMAGE, std::move(bytes),
                                 contentType, workspaceId);
  co_return co_await handoff(std::move(request));
}

QCoro::Task<qint64> UploadController::uploadChatVideoFromFile(QString localId, QString path,
                                                              QString contentType,
                                                              std::optional<qint64> workspaceId) {
  Request request = fileRequest(std::move(localId), api::MediaUploadKind::CHAT_VIDEO, std::move(path),
                                contentType, workspaceId);
  co_return co_await handoff(std::move(request));
}

QCoro::Task<qint64> UploadController::uploadChatVideoPosterFromBytes(QString localId, QByteArray bytes,
                                                                     std::optional<qint64> workspaceId) {
  const QString type = QStringLiteral("image/jpeg");
  Request request = bytesRequest(std::move(localId), api::MediaUploadKind::CHAT_VIDEO_POSTER,
                                 std::move(bytes), type, workspaceId);
  co_return co_await handoff(std::move(request));
}

QCoro::Task<qint64> UploadController::uploadChatFileFromBytes(QString localId, QByteArray bytes,
                                                              QString contentType,
                                                              std::optional<qint64> workspaceId) {
  Request request = bytesRequest(std::move(localId), api::MediaUploadKind::CHAT_FILE, std::move(bytes),
                                 contentType, workspaceId);
  co_return co_await handoff(std::move(request));
}

QCoro::Task<qint64> UploadController::uploadChatVoiceFromFile(QString localId, QString path,
                                                              std::optional<qint64> workspaceId) {
  Request request = fileRequest(std::move(localId), api::MediaUploadKind::CHAT_VOICE, std::move(path),
                                QStringLiteral("audio/mp4"), workspaceId);
  co_return co_await handoff(std::move(request));
}

QCoro::Task<qint64> UploadController::uploadFormAttachmentFromFile(QString localId, QString path,
                                                                   QString contentType,
                                                                   std::optional<qint64> workspaceId) {
  Request request = fileRequest(std::move(localId), api::MediaUploadKind::FORM_ATTACHMENT, std::move(path),
                                contentType, workspaceId);
  co_return co_await handoff(std::move(request));
}

QCoro::Task<qint64> UploadController::uploadIdeaImageFromBytes(QString localId, QByteArray bytes,
                                                               QString contentType) {
  Request request = bytesRequest(std::move(localId), api::MediaUploadKind::IDEA_IMAGE, std::move(bytes),
                                 contentType, std::nullopt);
  co_return co_await handoff(std::move(request));
}

QCoro::Task<qint64> UploadController::uploadIdeaVideoFromFile(QString localId, QString path) {
  Request request = fileRequest(std::move(localId), api::MediaUploadKind::IDEA_VIDEO, std::move(path),
                                QStringLiteral("video/mp4"), std::nullopt);
  co_return co_await handoff(std::move(request));
}

QCoro::Task<qint64> UploadController::uploadAvatarHandoffFromBytes(QString localId, QByteArray bytes) {
  const QString type = avatarContentType(bytes);
  Request request =
      bytesRequest(std::move(localId), api::MediaUploadKind::AVATAR, std::move(bytes), type, std::nullopt);
  co_return co_await handoff(std::move(request));
}

// --- Pipelines -------------------------------------------------------------------------------------------

QCoro::Task<qint64> UploadController::handoff(Request request) {
  auto self = shared_from_this();
  const int generation = generation_;
  const QString localId = request.localId;
  // The token exists from the start, so that cancelling an upload that waits for a slot ends it at its turn.
  foundation::CancelToken token;
  tokens_.insert(localId, token);
  UploadSlotPool::Slot slot = co_await pool_.acquire();
  if (generation != generation_ || !mounted()) throw UploadCancelled();
  if (token.isCancelled()) throw UploadCancelled();
  const bool videoLog = request.kind == api::MediaUploadKind::CHAT_VIDEO;
  std::exception_ptr failure;
  qint64 id = 0;
  try {
    id = co_await transferAndConfirm(std::move(request), token);
  } catch (...) {
    failure = std::current_exception();
  }
  if (tokens_.value(localId) == token) tokens_.remove(localId);
  if (failure) {
    if (videoLog) vlog(QStringLiteral("handoff FAILED"), describeError(failure));
    fail(localId, token, failure);
    std::rethrow_exception(failure);
  }
  update(localId, [](UploadState& s) {
    s.status = UploadStatus::done;
    s.progress = 1.0;
  });
  co_return id;
}

QCoro::Task<api::UserProfileResponse> UploadController::uploadAvatarFromBytes(QString localId,
                                                                              QByteArray bytes) {
  auto self = shared_from_this();
  const QString type = avatarContentType(bytes);
  Request request = bytesRequest(localId, api::MediaUploadKind::AVATAR, bytes, type, std::nullopt);
  const int generation = generation_;
  foundation::CancelToken token;
  tokens_.insert(localId, token);
  UploadSlotPool::Slot slot = co_await pool_.acquire();
  if (generation != generation_ || !mounted()) throw UploadCancelled();
  if (token.isCancelled()) throw UploadCancelled();
  std::exception_ptr failure;
  api::UserProfileResponse profile;
  try {
    const qint64 id = co_await transferAndConfirm(std::move(request), token);
    update(localId, [](UploadState& s) {
      s.status = UploadStatus::processing;
      s.progress = 1.0;
    });
    if (token.isCancelled()) throw UploadCancelled();
    QCoro::Task<api::UserProfileResponse> finalizeCall = finalized(repository_, id);
    profile = co_await raced(std::move(finalizeCall), token);
  } catch (...) {
    failure = std::current_exception();
  }
  if (tokens_.value(localId) == token) tokens_.remove(localId);
  if (failure) {
    fail(localId, token, failure);
    std::rethrow_exception(failure);
  }
  update(localId, [](UploadState& s) {
    s.status = UploadStatus::done;
    s.progress = 1.0;
  });
  co_return profile;
}

QCoro::Task<qint64> UploadController::transferAndConfirm(Request request, foundation::CancelToken token) {
  const QString localId = request.localId;
  const bool videoLog = request.kind == api::MediaUploadKind::CHAT_VIDEO;
  UploadStateMap next = state();
  next.insert(localId, UploadState{.localId = localId, .kind = request.kind});
  setState(std::move(next));

  if (videoLog) {
    vlog(QStringLiteral("handoff init START"), QStringLiteral("kind=%1 contentType=%2 size=%3 localId=%4")
                                                   .arg(api::toWire(request.kind), request.contentType)
                                                   .arg(request.size)
                                                   .arg(localId));
  }
  api::MediaUploadDescriptor descriptor{.kind = request.kind,
                                        .contentType = request.contentType,
                                        .size = request.size,
                                        .workspaceId = request.workspaceId};
  if (token.isCancelled()) throw UploadCancelled();
  QCoro::Task<api::MediaUploadInitResponse> initCall =
      initialized(repository_, std::move(descriptor), localId);
  const api::MediaUploadInitResponse slot = co_await raced(std::move(initCall), token);
  if (slot.uploads.isEmpty())
    throw foundation::StateError(QStringLiteral("initUploads returned empty descriptors list"));
  const api::PresignedUploadDescriptor upload = slot.uploads.first();
  update(localId, [&](UploadState& s) { s.mediaUploadId = upload.mediaUploadId; });
  const QUrl url(upload.presignedUrl);
  if (videoLog) {
    vlog(QStringLiteral("handoff init OK"),
         QStringLiteral("mediaUploadId=%1 s3Key=%2 urlHost=%3 expiresAt=%4")
             .arg(upload.mediaUploadId)
             .arg(upload.s3Key, url.host(), upload.expiresAt.toIso8601String()));
  }
  // The bytes go only where a credential would be safe: https, or plain http to this machine.
  if (!url.isValid() || !foundation::isSecureOrLoopback(url) || url.scheme().startsWith(u"ws"))
    throw foundation::StateError(QStringLiteral("initUploads returned an upload address that is not https"));

  if (videoLog) vlog(QStringLiteral("handoff PUT START"));
  co_await putWithRetry(localId, url, request.put, token, videoLog);
  if (videoLog) vlog(QStringLiteral("handoff PUT OK"));

  if (videoLog) vlog(QStringLiteral("handoff confirm START"));
  if (token.isCancelled()) throw UploadCancelled();
  QCoro::Task<bool> confirmCall = confirmed(repository_, upload.mediaUploadId);
  co_await raced(std::move(confirmCall), token);
  if (videoLog) vlog(QStringLiteral("handoff confirm OK"));
  co_return upload.mediaUploadId;
}

QCoro::Task<> UploadController::putWithRetry(QString localId, QUrl url, PutFunction put,
                                             foundation::CancelToken token, bool videoLog) {
  auto self = shared_from_this();
  for (int attempt = 0;; ++attempt) {
    update(localId, [attempt](UploadState& s) {
      s.attempt = attempt;
      s.progress = 0.0;
    });
    std::weak_ptr<UploadController> weak = self;
    S3Uploader::Progress progress = [weak, localId](qint64 sent, qint64 total) {
      if (total <= 0) return;
      if (auto controller = weak.lock())
        controller->update(localId, [&](UploadState& s) { s.progress = double(sent) / double(total); });
    };
    std::exception_ptr failure;
    try {
      co_await put(url, std::move(progress), token);
      co_return;
    } catch (const foundation::HttpException& e) {
      if (e.kind() == foundation::HttpErrorKind::cancel) throw UploadCancelled();
      failure = std::current_exception();
    }
    int status = 0;
    try {
      std::rethrow_exception(failure);
    } catch (const foundation::HttpException& e) {
      status = e.response() && e.response()->statusCode ? *e.response()->statusCode : 0;
      const bool retryable = status == 0 || status >= 500;
      const bool last = attempt >= kLastAttempt;
      if (videoLog) {
        vlog(QStringLiteral("PUT attempt failed"),
             QStringLiteral("attempt=%1 status=%2 type=%3 retryable=%4 last=%5")
                 .arg(attempt)
                 .arg(status)
                 .arg(foundation::httpErrorKindName(e.kind()))
                 .arg(retryable ? u"true" : u"false")
                 .arg(last ? u"true" : u"false"));
      }
      if (!retryable || last) throw;
    }
    const int baseMs = 250 << attempt;
    const int jitterMs = random_(std::clamp(baseMs, 1, 1000));
    co_await clock_->delay(foundation::Duration(baseMs + jitterMs));
    if (token.isCancelled()) throw UploadCancelled();
  }
}

// --- Cancelling and state --------------------------------------------------------------------------------

void UploadController::cancel(const QString& localId) {
  if (auto it = tokens_.find(localId); it != tokens_.end()) {
    foundation::CancelToken token = *it;
    tokens_.erase(it);
    if (!token.isCancelled()) token.cancel(QStringLiteral("user cancelled"));
  }
  update(localId, [](UploadState& s) {
    if (s.isFinished()) return;
    s.status = UploadStatus::cancelled;
    s.error = QStringLiteral("cancelled");
  });
}

void UploadController::remove(const QString& localId) {
  if (!state().contains(localId)) return;
  UploadStateMap next = state();
  next.remove(localId);
  setState(std::move(next));
}

void UploadController::cancelAll() {
  ++generation_;
  const auto tokens = std::exchange(tokens_, {});
  for (foundation::CancelToken token : tokens) {
    if (!token.isCancelled()) token.cancel(QStringLiteral("session reset"));
  }
  setState(UploadStateMap{});
  try {
    uploader_->cancelAll();
  } catch (...) {
    // A transfer that cannot be reached ends on its own.
  }
}

void UploadController::onDispose() {
  const auto tokens = std::exchange(tokens_, {});
  for (foundation::CancelToken token : tokens) {
    if (!token.isCancelled()) token.cancel(QStringLiteral("controller disposed"));
  }
  pool_.close();
}

void UploadController::fail(const QString& localId, const foundation::CancelToken& token,
                            std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const UploadCancelled&) {
    return;  // the entry keeps its state
  } catch (...) {
  }
  const QString text = errorText(error);
  update(localId, [&](UploadState& s) {
    if (token.isCancelled()) {
      s.status = UploadStatus::cancelled;
      s.error = QStringLiteral("cancelled");
    } else {
      s.status = UploadStatus::failed;
      s.error = text;
    }
  });
}

void UploadController::update(const QString& localId, const std::function<void(UploadState&)>& change) {
  if (!state().contains(localId)) return;
  UploadStateMap next = state();
  change(next[localId]);
  setState(std::move(next));
}

}  // namespace halvoren
