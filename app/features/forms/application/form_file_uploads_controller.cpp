#include "app/features/forms/application/form_file_uploads_controller.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/uploads/upload_cancelled.h"
#include "app/core/uploads/upload_content_types.h"
#include "app/core/uploads/upload_controller.h"
#include "app/core/uploads/upload_providers.h"

#include "foundation/async/debug_print.h"

#include <QtCore/QFileInfo>
#include <QtCore/QUuid>

#include <exception>
#include <utility>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<qint64> formFileUploadStart(std::shared_ptr<UploadController> uploads, QString id, QString path,
                                        QString contentType, std::optional<qint64> workspaceId) {
  co_return co_await uploads->uploadFormAttachmentFromFile(std::move(id), std::move(path),
                                                           std::move(contentType), workspaceId);
}

bool isCancellation(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const UploadCancelled&) {
    return true;
  } catch (...) {
  }
  return false;
}

std::optional<QString> formFileExtensionOf(const QString& path) {
  const qsizetype dot = path.lastIndexOf(u'.');
  if (dot < 0) return std::nullopt;
  return path.mid(dot + 1);
}

}  // namespace

FormFileUploadsController::FormFileUploadsController(foundation::Ref& ref, const qint64& formId)
    : StateNotifier(FormFileDraftsByField()),
      ref_(ref),
      formId_(formId),
      uploads_(ref.read(uploadControllerProvider)) {}

QCoro::Task<> FormFileUploadsController::addFile(std::optional<QString> extension, QString fieldKey,
                                                 QString name, QString path) {
  if (state().value(fieldKey).size() >= maxFilesPerField) co_return;
  const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
  const qint64 size = QFileInfo(path).size();
  append(fieldKey, FormFileDraft{id, name, size, path, FormFileUploadStatus::uploading, 0.0, std::nullopt});
  const QString contentType = contentTypeForExtension(extension);
  StartUpload start = [uploads = uploads_, id, path, contentType, workspaceId = activeWorkspaceId()] {
    return formFileUploadStart(uploads, id, path, contentType, workspaceId);
  };
  co_await trackUpload(std::move(fieldKey), id, std::move(start));
}

QCoro::Task<> FormFileUploadsController::retryFile(QString fieldKey, QString id) {
  const QList<FormFileDraft> drafts = state().value(fieldKey);
  const FormFileDraft* draft = nullptr;
  for (const FormFileDraft& d : drafts) {
    if (d.id == id) {
      draft = &d;
      break;
    }
  }
  if (!draft || draft->status != FormFileUploadStatus::failed || draft->path.isEmpty()) co_return;
  const QString path = draft->path;
  patch(fieldKey, id, [](FormFileDraft d) { return d.copyWith(FormFileUploadStatus::uploading, 0.0); });
  const QString contentType = contentTypeForExtension(formFileExtensionOf(path));
  StartUpload start = [uploads = uploads_, id, path, contentType, workspaceId = activeWorkspaceId()] {
    return formFileUploadStart(uploads, id, path, contentType, workspaceId);
  };
  co_await trackUpload(std::move(fieldKey), id, std::move(start));
}

void FormFileUploadsController::removeFile(const QString& fieldKey, const QString& id) {
  uploads_->cancel(id);
  uploads_->remove(id);
  started_.remove(id);
  if (!state().contains(fieldKey)) return;
  FormFileDraftsByField next = state();
  QList<FormFileDraft> kept;
  for (const FormFileDraft& draft : next.value(fieldKey))
    if (draft.id != id) kept.append(draft);
  next.insert(fieldKey, kept);
  setState(std::move(next));
}

QList<FormFileDraft> FormFileUploadsController::draftsFor(const QString& fieldKey) const {
  return state().value(fieldKey);
}

QList<qint64> FormFileUploadsController::readyIdsFor(const QString& fieldKey) const {
  QList<qint64> ids;
  for (const FormFileDraft& draft : state().value(fieldKey)) {
    if (draft.status == FormFileUploadStatus::done && draft.mediaUploadId) ids.append(*draft.mediaUploadId);
  }
  return ids;
}

bool FormFileUploadsController::hasBlockingUploads() const {
  for (const QList<FormFileDraft>& drafts : state()) {
    for (const FormFileDraft& draft : drafts)
      if (draft.status != FormFileUploadStatus::done) return true;
  }
  return false;
}

void FormFileUploadsController::onDispose() {
  // Leaving the form: nothing of it keeps uploading, and the pipeline keeps no entry of it.
  for (const QString& id : std::as_const(started_)) {
    uploads_->cancel(id);
    uploads_->remove(id);
  }
  started_.clear();
}

void FormFileUploadsController::append(const QString& fieldKey, FormFileDraft draft) {
  started_.insert(draft.id);
  FormFileDraftsByField next = state();
  QList<FormFileDraft> drafts = next.value(fieldKey);
  drafts.append(std::move(draft));
  next.insert(fieldKey, std::move(drafts));
  setState(std::move(next));
}

void FormFileUploadsController::patch(const QString& fieldKey, const QString& id,
                                      const std::function<FormFileDraft(FormFileDraft)>& change) {
  QList<FormFileDraft> drafts = state().value(fieldKey);
  for (qsizetype i = 0; i < drafts.size(); ++i) {
    if (drafts[i].id != id) continue;
    drafts[i] = change(drafts[i]);
    FormFileDraftsByField next = state();
    next.insert(fieldKey, std::move(drafts));
    setState(std::move(next));
    return;
  }
}

QCoro::Task<> FormFileUploadsController::trackUpload(QString fieldKey, QString id, StartUpload start) {
  const foundation::LifetimeToken alive = lifetimeToken();
  foundation::Subscription progress =
      uploads_->addListener([this, alive, fieldKey, id](const UploadStateMap&, const UploadStateMap& next) {
        if (!alive) return;
        const auto entry = next.constFind(id);
        if (entry == next.constEnd() || entry->status != UploadStatus::uploading || entry->progress <= 0)
          return;
        const double sent = entry->progress;
        patch(fieldKey, id, [sent](FormFileDraft d) { return d.copyWith(std::nullopt, sent); });
      });
  std::optional<qint64> mediaUploadId;
  std::exception_ptr failure;
  try {
    mediaUploadId = co_await start();
  } catch (...) {
    failure = std::current_exception();
  }
  progress.cancel();
  if (failure && isCancellation(failure)) {
    // Removed by the member or left with the form: the draft is gone and nothing went wrong.
    foundation::debugPrint(u"[FormFill] file upload cancelled"_s);
    co_return;
  }
  if (failure) {
    foundation::debugPrint(u"[FormFill] file upload failed: "_s + foundation::describeException(failure));
    if (alive) patch(fieldKey, id, [](FormFileDraft d) { return d.copyWith(FormFileUploadStatus::failed); });
    std::rethrow_exception(failure);
  }
  if (alive) {
    const qint64 uploaded = *mediaUploadId;
    patch(fieldKey, id,
          [uploaded](FormFileDraft d) { return d.copyWith(FormFileUploadStatus::done, 1.0, uploaded); });
  }
}

std::optional<qint64> FormFileUploadsController::activeWorkspaceId() const {
  const AuthState auth = ref_.read(authStateControllerProvider);
  if (auth.kind() != AuthState::Kind::Authenticated) return std::nullopt;
  bool ok = false;
  const qint64 id = auth.workspaceId().toLongLong(&ok);
  if (!ok) return std::nullopt;
  return id;
}

const foundation::NotifierFamily<FormFileUploadsController, qint64> formFileUploadsControllerProvider =
    foundation::NotifierFamily<FormFileUploadsController, qint64>::autoDispose(
        u"formFileUploadsControllerProvider"_s);

}  // namespace halvoren
