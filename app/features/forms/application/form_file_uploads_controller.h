// FormFileUploadsController: the files attached to a form's file fields while it is filled, each uploaded
// through the shared upload pipeline as a form attachment. One per form id, disposed when the last screen
// that watches it goes away — which cancels what is still uploading and forgets it in the pipeline.
//
//   auto files = container.read(formFileUploadsControllerProvider(formId).notifier());
//   co_await files->addFile(u"pdf"_s, u"scan"_s, u"scan.pdf"_s, path);   // rethrows the upload's failure
//   files->removeFile(u"scan"_s, draftId);
//   answers.insert(u"scan"_s, Json(files->readyIdsFor(u"scan"_s)));       // when not empty
//   if (files->hasBlockingUploads()) holdSubmit();
//
// The state maps a field key to its drafts in the order added; every change publishes a new map. At most 5
// files per field: a sixth is ignored without a word. Uploads that end after disposal change nothing. An
// upload cancelled by removeFile or by leaving the form ends addFile quietly: a cancellation the member asked
// for is no failure.
// UI thread only.
#pragma once

#include "app/features/forms/domain/form_file_draft.h"

#include "foundation/async/task.h"
#include "foundation/di/family.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/ref.h"
#include "foundation/reactive/state_notifier.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

class UploadController;

using FormFileDraftsByField = QMap<QString, QList<FormFileDraft>>;

class FormFileUploadsController : public foundation::StateNotifier<FormFileDraftsByField> {
 public:
  static constexpr int maxFilesPerField = 5;

  FormFileUploadsController(foundation::Ref& ref, const qint64& formId);

  qint64 formId() const { return formId_; }

  QCoro::Task<> addFile(std::optional<QString> extension, QString fieldKey, QString name, QString path);
  QCoro::Task<> retryFile(QString fieldKey, QString id);
  void removeFile(const QString& fieldKey, const QString& id);

  QList<FormFileDraft> draftsFor(const QString& fieldKey) const;
  QList<qint64> readyIdsFor(const QString& fieldKey) const;
  bool hasBlockingUploads() const;

 protected:
  void onDispose() override;

 private:
  using StartUpload = std::function<QCoro::Task<qint64>()>;

  void append(const QString& fieldKey, FormFileDraft draft);
  void patch(const QString& fieldKey, const QString& id,
             const std::function<FormFileDraft(FormFileDraft)>& change);
  QCoro::Task<> trackUpload(QString fieldKey, QString id, StartUpload start);
  std::optional<qint64> activeWorkspaceId() const;

  foundation::Ref ref_;
  qint64 formId_;
  std::shared_ptr<UploadController> uploads_;
  QSet<QString> started_;
};

extern const foundation::NotifierFamily<FormFileUploadsController, qint64> formFileUploadsControllerProvider;

}  // namespace halvoren
