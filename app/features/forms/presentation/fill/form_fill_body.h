// FormFillBody: the fillable part of a form, shared by the member fill screen and the public form's member
// stage: the description, the warning about a required field this client cannot fill, the field editor
// (file fields as file cards), the family attendees section when the form admits family members, the error
// banner and the submit button. submit() collects and checks the answers and sends them through the form's
// submit controller; the host decides what success and a refusal mean for it.
//
//   FormFillBodyOptions options{.formId = id, .submitKey = u"form-fill-submit"_s, ...};
//   options.onSubmitted = [this] { leave(); };
//   options.onRefused = [this](const FormsException& e) { body_->setErrorText(textFor(e)); };
//   auto* body = new FormFillBody(container, fill, std::move(options), column);
//
// The button reads "Uploading attachments…" while a file uploads, and is off while a file is not uploaded,
// while a submission runs and when a required field cannot be filled. A language change retranslates the body
// in place: what the member entered stays. UI thread only; the container outlives the body.
#pragma once

#include "app/features/forms/domain/form_fill.h"
#include "app/features/forms/domain/forms_exception.h"
#include "app/features/forms/presentation/fields/attendees_selection.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace halvoren {

class FeedbackInline;
class FormFieldsEditor;
class PrimaryButton;

// The slug of the active workspace in my workspace list; none while the list is not there or without one.
std::optional<QString> activeWorkspaceSlugIn(foundation::ProviderContainer& container);

struct FormFillBodyOptions {
  qint64 formId = 0;
  QString blockedKey = QStringLiteral("form-fill-blocked-banner");
  QString errorKey = QStringLiteral("form-fill-error-banner");
  QString submitKey = QStringLiteral("form-fill-submit");
  QString droppedKey = QStringLiteral("form-fill-answers-dropped");
  // The slug whose join documents hold the parental consent document; none: the active workspace's.
  std::optional<QString> attendeesSlug;
  // Refreshes the consent document (a family submission found it missing).
  std::function<void()> invalidateConsent;
  std::function<void()> onSubmitted;
  std::function<void(const FormsException&)> onRefused;
};

// What a member entered into a form, as one body hands it to another of the same form: the answers and, on a
// form that admits family members, who was ticked in "Who is registering" with the consent box.
struct FormFillDraft {
  FormAnswers answers;
  QList<qint64> childPersonIds;
  bool consentGiven = false;
  // Answers of fields the form no longer has were left behind on the way: the next body says so too.
  bool answersDropped = false;
};

class FormFillBody : public QWidget {
  Q_OBJECT

 public:
  FormFillBody(foundation::ProviderContainer& container, FormFill fill, FormFillBodyOptions options,
               QWidget* parent = nullptr);
  ~FormFillBody() override;

  // A reload of the same form: the editor keeps what the member entered and shows the reloaded options.
  void setFill(FormFill fill);
  void setErrorText(std::optional<QString> text);
  const std::optional<QString>& errorText() const { return errorText_; }
  QCoro::Task<> submit();
  // Whether leaving would throw away something the member entered: an edited answer, an attached file or a
  // ticked family member.
  bool hasTypedAnswers() const;
  // The editor's answers and the ticked attendees as they stand, and taking over those of another body of the
  // same form (a screen built again); the attached files are the form's uploads, which both bodies share.
  // The form may have changed meanwhile: answers of fields it still has (by key) stay, and when one given to
  // a field it no longer has is left behind, a line above the fields says so.
  FormFillDraft draft() const;
  void takeDraft(const FormFillDraft& draft);
  bool showsDroppedAnswers() const { return dropped_ != nullptr; }

  const FormFill& fill() const { return fill_; }
  FormFieldsEditor* editor() const { return editor_; }
  PrimaryButton* submitButton() const { return submit_; }
  const std::optional<AttendeesSelection>& attendeesSelection() const { return selection_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void buildAttendees();
  void showDroppedAnswers();
  void updateAttendees();
  void updateButton();
  std::optional<QList<qint64>> fileValue(const QString& fieldKey) const;

  foundation::ConsumerScope scope_;
  foundation::Lifetime lifetime_;
  FormFill fill_;
  FormFillBodyOptions options_;
  std::optional<QString> errorText_;
  std::optional<AttendeesSelection> selection_;
  std::optional<QString> attendeesSlug_;
  // Ticks taken over from another body, for the attendees section while it is not built yet.
  QList<qint64> takenChildIds_;
  bool takenConsent_ = false;
  bool submitting_ = false;
  QVBoxLayout* column_ = nullptr;
  FeedbackInline* blocked_ = nullptr;
  FeedbackInline* dropped_ = nullptr;
  FormFieldsEditor* editor_ = nullptr;
  QWidget* attendeesSlot_ = nullptr;
  QVBoxLayout* attendeesLayout_ = nullptr;
  QWidget* attendees_ = nullptr;
  QWidget* errorSlot_ = nullptr;
  QVBoxLayout* errorLayout_ = nullptr;
  PrimaryButton* submit_ = nullptr;
};

}  // namespace halvoren
