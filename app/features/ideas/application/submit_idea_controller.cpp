#include "app/features/ideas/application/submit_idea_controller.h"

#include "app/core/errors/failure_text.h"
#include "app/core/uploads/upload_controller.h"
#include "app/core/uploads/upload_providers.h"
#include "app/features/ideas/data/idea_repository.h"
#include "app/features/ideas/domain/idea_exception.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/error.h"

#include <QtCore/QUuid>

namespace halvoren {

using namespace Qt::StringLiterals;

SubmitIdeaController::SubmitIdeaController(foundation::Ref& ref)
    : SubmitIdeaController(ref.watch(ideaRepositoryProvider), ref.watch(uploadControllerProvider)) {}

SubmitIdeaController::SubmitIdeaController(std::shared_ptr<IdeaRepository> ideas,
                                           std::shared_ptr<UploadController> uploads)
    : StateNotifier(SubmitIdeaState{}), ideas_(std::move(ideas)), uploads_(std::move(uploads)) {}

// Disposed here, not only by the base, so that the running uploads are cancelled through this class.
SubmitIdeaController::~SubmitIdeaController() { dispose(); }

void SubmitIdeaController::setType(api::CreateIdeaRequestTypeEnum type) {
  SubmitIdeaState next = state();
  next.type = type;
  setState(std::move(next));
}

void SubmitIdeaController::onTitleChanged(const QString& title) {
  SubmitIdeaState next = state();
  next.title = title;
  next.titleError.reset();
  setState(std::move(next));
}

void SubmitIdeaController::onDescriptionChanged(const QString& description) {
  SubmitIdeaState next = state();
  next.description = description;
  setState(std::move(next));
}

QString SubmitIdeaController::appendAttachment(bool isVideo, const QString& localPath) {
  const QString localId = QUuid::createUuid().toString(QUuid::WithoutBraces);
  SubmitIdeaState next = state();
  next.attachments.append(
      IdeaAttachmentDraft{.localId = localId, .isVideo = isVideo, .localPath = localPath});
  setState(std::move(next));
  return localId;
}

void SubmitIdeaController::changeAttachment(const QString& localId,
                                            const std::function<void(IdeaAttachmentDraft&)>& change) {
  SubmitIdeaState next = state();
  for (IdeaAttachmentDraft& a : next.attachments) {
    if (a.localId != localId) continue;
    change(a);
    setState(std::move(next));
    return;
  }
}

QCoro::Task<> SubmitIdeaController::addImage(QByteArray bytes, QString contentType, QString localPath) {
  if (!state().canAddAttachment()) co_return;
  const QString localId = appendAttachment(false, localPath);
  std::shared_ptr<UploadController> uploads = uploads_;
  // A named starter: a temporary with captures must not live inside the co_await's full-expression.
  std::function<QCoro::Task<qint64>()> start = [uploads, localId, bytes, contentType] {
    return uploads->uploadIdeaImageFromBytes(localId, bytes, contentType);
  };
  co_await track(localId, std::move(start));
}

QCoro::Task<> SubmitIdeaController::addVideo(QString localPath) {
  if (!state().canAddAttachment()) co_return;
  const QString localId = appendAttachment(true, localPath);
  std::shared_ptr<UploadController> uploads = uploads_;
  std::function<QCoro::Task<qint64>()> start = [uploads, localId, localPath] {
    return uploads->uploadIdeaVideoFromFile(localId, localPath);
  };
  co_await track(localId, std::move(start));
}

QCoro::Task<> SubmitIdeaController::track(QString localId, std::function<QCoro::Task<qint64>()> start) {
  auto alive = lifetimeToken();
  // Held here so that the listener can be cancelled after the controller has gone.
  std::shared_ptr<UploadController> uploads = uploads_;
  foundation::Subscription progress =
      uploads->addListener([this, alive, localId](const UploadStateMap&, const UploadStateMap& next) {
        if (!alive) return;
        const auto found = next.constFind(localId);
        if (found == next.constEnd() || found->status != UploadStatus::uploading || found->progress <= 0)
          return;
        const double value = found->progress;
        changeAttachment(localId, [value](IdeaAttachmentDraft& a) { a.progress = value; });
      });
  std::optional<qint64> mediaUploadId;
  std::exception_ptr failure;
  try {
    mediaUploadId = co_await start();
  } catch (...) {
    failure = std::current_exception();
  }
  progress.cancel();
  if (failure) {
    foundation::debugPrint(u"[SubmitIdea] attachment upload failed: "_s +
                           foundation::describeException(failure));
    if (!alive) co_return;
    changeAttachment(localId, [](IdeaAttachmentDraft& a) { a.status = IdeaAttachmentStatus::failed; });
    co_return;
  }
  if (!alive) co_return;
  changeAttachment(localId, [id = *mediaUploadId](IdeaAttachmentDraft& a) {
    a.status = IdeaAttachmentStatus::done;
    a.progress = 1.0;
    a.mediaUploadId = id;
  });
}

void SubmitIdeaController::removeAttachment(const QString& localId) {
  uploads_->cancel(localId);
  uploads_->remove(localId);
  SubmitIdeaState next = state();
  next.attachments.removeIf([&](const IdeaAttachmentDraft& a) { return a.localId == localId; });
  setState(std::move(next));
}

void SubmitIdeaController::onDispose() {
  for (const IdeaAttachmentDraft& a : state().attachments) {
    if (a.status == IdeaAttachmentStatus::uploading) uploads_->cancel(a.localId);
    uploads_->remove(a.localId);
  }
}

QCoro::Task<SubmitIdeaResult> SubmitIdeaController::submit(QString genericFailure, QString rateLimited,
                                                           QString titleTooShort, QString noConnection) {
  if (state().isSubmitting) co_return SubmitIdeaResult{SubmitIdeaOutcome::failure, std::nullopt};
  if (!state().canSubmit()) {
    SubmitIdeaState next = state();
    if (next.title.trimmed().size() < SubmitIdeaState::kTitleMinLength)
      next.titleError = titleTooShort;
    else
      next.titleError.reset();
    setState(std::move(next));
    co_return SubmitIdeaResult{SubmitIdeaOutcome::invalidInput, std::nullopt};
  }
  SubmitIdeaState sending = state();
  sending.isSubmitting = true;
  sending.titleError.reset();
  sending.inlineError.reset();
  setState(sending);
  QList<qint64> ids;
  for (const IdeaAttachmentDraft& a : sending.attachments)
    if (a.mediaUploadId) ids.append(*a.mediaUploadId);

  auto alive = lifetimeToken();
  std::shared_ptr<IdeaRepository> ideas = ideas_;
  std::optional<Idea> created;
  std::exception_ptr failure;
  try {
    created = co_await ideas->createIdea(sending.title.trimmed(), sending.description.trimmed(), sending.type,
                                         std::move(ids));
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) {
    if (alive) {
      SubmitIdeaState next = state();
      next.isSubmitting = false;
      setState(std::move(next));
    }
    co_return SubmitIdeaResult{SubmitIdeaOutcome::success, std::move(created)};
  }
  SubmitIdeaOutcome outcome = SubmitIdeaOutcome::failure;
  std::optional<QString> inline_;
  try {
    std::rethrow_exception(failure);
  } catch (const IdeaException& e) {
    if (e.reason() == IdeaErrorReason::rateLimited) {
      outcome = SubmitIdeaOutcome::rateLimited;
      inline_ = rateLimited;
    } else {
      inline_ = failureText(e.cause(), e.message(), noConnection, genericFailure);
    }
  } catch (...) {
    foundation::debugPrint(u"[SubmitIdea] submit non-Idea error: "_s +
                           foundation::describeException(failure));
    inline_ = genericFailure;
  }
  if (!alive) co_return SubmitIdeaResult{SubmitIdeaOutcome::failure, std::nullopt};
  SubmitIdeaState next = state();
  next.isSubmitting = false;
  next.inlineError = inline_;
  setState(std::move(next));
  co_return SubmitIdeaResult{outcome, std::nullopt};
}

const foundation::NotifierProvider<SubmitIdeaController> submitIdeaControllerProvider =
    foundation::NotifierProvider<SubmitIdeaController>::autoDispose(u"submitIdeaControllerProvider"_s);

}  // namespace halvoren
