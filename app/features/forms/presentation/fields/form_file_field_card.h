// FormFileFieldCard: the card of a form's file field: one row per attached file (name, size or "Could not
// upload the file", a progress ring while it uploads, Retry when it failed, Remove always) and, while the
// field holds fewer than five files, "Add file", which opens the system file picker. The files and their
// uploads belong to the form's uploads controller (formFileUploadsControllerProvider(formId)); the card starts
// its operations and turns their failures into toasts. formFileFieldBuilder gives the field editor's builder.
//
//   auto* editor = new FormFieldsEditor(container, fields, options, initial,
//                                       formFileFieldBuilder(container, formId), fileValue, this);
//
// Keys: the card "form-field-<key>", "form-field-<key>-add", and per draft "form-field-<key>-file-<id>",
// "-progress-<id>", "-retry-<id>" and "-remove-<id>" after "form-field-<key>". An upload goes on after the
// card is gone (as long as the form's controller lives); its failure then shows no toast. A change of progress
// alone moves the rings in place; any other change of the drafts rebuilds the rows.
// UI thread only; the container outlives the card.
#pragma once

#include "app/features/forms/domain/form_file_draft.h"
#include "app/features/forms/domain/form_fill.h"
#include "app/features/forms/presentation/fields/form_fields_editor.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>

class QVBoxLayout;

namespace halvoren {

class FormFileUploadsController;

class FormFileFieldCard : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMaxFiles = 5;

  FormFileFieldCard(foundation::ProviderContainer& container, qint64 formId, FormFillField field,
                    std::function<void()> onChanged, QWidget* parent = nullptr);
  ~FormFileFieldCard() override;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void refresh();
  void render();
  QCoro::Task<> pickFile();
  QCoro::Task<> runRetry(QString draftId);
  void remove(const QString& draftId);
  void toastUploadFailure(const std::exception_ptr& error);

  foundation::ConsumerScope scope_;
  qint64 formId_;
  FormFillField field_;
  std::function<void()> onChanged_;
  QVBoxLayout* layout_;
  QWidget* card_ = nullptr;
  QList<FormFileDraft> shown_;               // the drafts the rows show
  QHash<QString, QPointer<QWidget>> rings_;  // the progress ring of each uploading draft, by draft id
  foundation::Lifetime lifetime_;
};

// The editor's builder of file fields: a FormFileFieldCard of the form `formId`, keyed "form-field-<key>".
FormFileFieldBuilder formFileFieldBuilder(foundation::ProviderContainer& container, qint64 formId);

}  // namespace halvoren
