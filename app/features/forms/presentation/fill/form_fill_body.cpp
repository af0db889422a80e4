#include "app/features/forms/presentation/fill/form_fill_body.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/accessible_error.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/feedback/feedback_inline.h"
#include "app/features/forms/application/form_file_uploads_controller.h"
#include "app/features/forms/application/form_providers.h"
#include "app/features/forms/application/form_submit_controller.h"
#include "app/features/forms/presentation/fields/family_submission.h"
#include "app/features/forms/presentation/fields/form_attendees_section.h"
#include "app/features/forms/presentation/fields/form_fields_editor.h"
#include "app/features/forms/presentation/fields/form_file_field_card.h"
#include "app/features/membership/application/my_workspaces_providers.h"
#include "app/l10n/forms_fields_strings.h"
#include "app/l10n/forms_fill_strings.h"

#include "foundation/async/spawn.h"

#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <variant>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kFillBodyArea = u"[FormFill]"_s;

// Whether a draft's value holds something the member gave (an empty text or an unticked box is nothing).
bool isGiven(const foundation::Json& value) {
  if (value.is_null()) return false;
  if (value.is_string()) return !QString::fromStdString(value.get<std::string>()).trimmed().isEmpty();
  if (value.is_array() || value.is_object()) return !value.empty();
  if (value.is_boolean()) return value.get<bool>();
  return true;
}

}  // namespace

std::optional<QString> activeWorkspaceSlugIn(foundation::ProviderContainer& container) {
  const std::optional<qint64> active = container.read(activeWorkspaceIdProvider);
  if (!active) return std::nullopt;
  const foundation::AsyncValue<WorkspaceList> list = container.read(myWorkspacesProvider);
  const WorkspaceList* workspaces = list.valueOrNull();
  if (!workspaces) return std::nullopt;
  for (const auto& workspace : *workspaces)
    if (workspace.id == *active) return workspace.slug;
  return std::nullopt;
}

FormFillBody::FormFillBody(foundation::ProviderContainer& container, FormFill fill,
                           FormFillBodyOptions options, QWidget* parent)
    : QWidget(parent), scope_(container, this), fill_(std::move(fill)), options_(std::move(options)) {
  setObjectName(u"form-fill-body"_s);
  const FormsFillStrings t = FormsFillStrings::of(parent ? parent : this);
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);

  const QString description = fill_.description.value_or(QString());
  if (!description.isEmpty()) {
    auto* text = new KitLabel(
        description, TextStyles::body, [](const QWidget* w) { return kitColors(w).labelPrimary; }, this);
    text->setObjectName(u"form-fill-description"_s);
    text->setMaxLines(0);
    column_->addWidget(text);
    column_->addSpacing(20);
  }
  if (fill_.hasBlockedRequiredField()) {
    blocked_ = new FeedbackInline(FeedbackKind::warning, t.formFillBlockedRequired(), this);
    blocked_->setObjectName(options_.blockedKey);
    column_->addWidget(blocked_);
    column_->addSpacing(16);
  }

  QPointer<FormFillBody> self(this);
  const qint64 formId = options_.formId;
  foundation::ProviderContainer* c = &container;
  FormFileFieldBuilder fileCards = [c, formId](const FormFillField& field, std::function<void()> onChanged,
                                               QWidget* parent) -> QWidget* {
    auto* card = new FormFileFieldCard(*c, formId, field, std::move(onChanged), parent);
    card->setObjectName(u"form-field-"_s + field.key);
    return card;
  };
  FormFileValue fileAnswers = [self](const QString& fieldKey) -> std::optional<QList<qint64>> {
    return self ? self->fileValue(fieldKey) : std::nullopt;
  };
  editor_ = new FormFieldsEditor(container, fill_.fields, fill_.fieldOptions, fill_.prefillAnswers(),
                                 std::move(fileCards), std::move(fileAnswers), this);
  column_->addWidget(editor_);

  attendeesSlot_ = new QWidget(this);
  attendeesLayout_ = new QVBoxLayout(attendeesSlot_);
  attendeesLayout_->setContentsMargins(0, 0, 0, 0);
  attendeesLayout_->setSpacing(0);
  column_->addWidget(attendeesSlot_);

  errorSlot_ = new QWidget(this);
  errorLayout_ = new QVBoxLayout(errorSlot_);
  errorLayout_->setContentsMargins(0, 16, 0, 0);
  errorLayout_->setSpacing(0);
  errorSlot_->hide();
  column_->addWidget(errorSlot_);

  column_->addSpacing(8);
  submit_ = new PrimaryButton(t.formFillSubmit(), this);
  submit_->setObjectName(options_.submitKey);
  column_->addWidget(submit_);

  buildAttendees();
  scope_.watch(formSubmitControllerProvider(formId), [self](const auto&) {
    if (self) self->updateButton();
  });
  scope_.watch(formFileUploadsControllerProvider(formId), [self](const auto&) {
    if (self) self->updateButton();
  });
  updateButton();
}

FormFillBody::~FormFillBody() { lifetime_.end(); }

bool FormFillBody::hasTypedAnswers() const {
  if (editor_->hasEdits()) return true;
  if (auto* section = qobject_cast<FormAttendeesSection*>(attendees_);
      section && !section->childIds().isEmpty())
    return true;
  std::shared_ptr<FormFileUploadsController> uploads =
      scope_.container().read(formFileUploadsControllerProvider(options_.formId).notifier());
  for (const QList<FormFileDraft>& drafts : uploads->state())
    if (!drafts.isEmpty()) return true;
  return false;
}

FormFillDraft FormFillBody::draft() const {
  FormFillDraft draft{.answers = editor_->draft(),
                      .childPersonIds = takenChildIds_,
                      .consentGiven = takenConsent_,
                      .answersDropped = dropped_ != nullptr};
  if (auto* section = qobject_cast<FormAttendeesSection*>(attendees_)) {
    draft.childPersonIds = section->childIds();
    draft.consentGiven = section->consentGiven();
  }
  return draft;
}

void FormFillBody::takeDraft(const FormFillDraft& draft) {
  bool dropped = draft.answersDropped;
  for (const auto& [key, value] : draft.answers) {
    const bool kept = std::any_of(fill_.fields.begin(), fill_.fields.end(),
                                  [&key](const FormFillField& field) { return field.key == key; });
    if (!kept && isGiven(value)) dropped = true;
  }
  if (dropped) showDroppedAnswers();
  editor_->takeDraft(draft.answers);
  takenChildIds_ = draft.childPersonIds;
  takenConsent_ = draft.consentGiven;
  if (auto* section = qobject_cast<FormAttendeesSection*>(attendees_))
    section->takeTicks(takenChildIds_, takenConsent_);
  updateButton();
}

void FormFillBody::showDroppedAnswers() {
  if (dropped_) return;
  dropped_ =
      new FeedbackInline(FeedbackKind::info, FormsFillStrings::of(this).formFillAnswersDropped(), this);
  dropped_->setObjectName(options_.droppedKey);
  // Above the fields, where the member looks for what is gone.
  const int at = column_->indexOf(editor_);
  column_->insertWidget(at, dropped_);
  column_->insertSpacing(at + 1, 16);
}

void FormFillBody::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The editor, the file cards and the attendees follow the language themselves, keeping their answers.
  if (event->type() != QEvent::LocaleChange) return;
  if (blocked_) blocked_->setMessage(FormsFillStrings::of(this).formFillBlockedRequired());
  if (dropped_) dropped_->setMessage(FormsFillStrings::of(this).formFillAnswersDropped());
  updateButton();
}

void FormFillBody::buildAttendees() {
  if (!fill_.allowsFamilyAttendees()) return;
  QPointer<FormFillBody> self(this);
  if (options_.attendeesSlug) {
    attendeesSlug_ = options_.attendeesSlug;
    updateAttendees();
    return;
  }
  // The active workspace's slug, found in my workspace list once both are known.
  scope_.watch(activeWorkspaceIdProvider, [self](const auto&) {
    if (self) self->updateAttendees();
  });
  scope_.watch(myWorkspacesProvider, [self](const auto&) {
    if (self) self->updateAttendees();
  });
}

void FormFillBody::updateAttendees() {
  const std::optional<QString> slug =
      options_.attendeesSlug ? options_.attendeesSlug : activeWorkspaceSlugIn(scope_.container());
  if (attendees_ && slug == attendeesSlug_) return;
  attendeesSlug_ = slug;
  if (attendees_) {
    attendees_->hide();
    attendees_->deleteLater();
    attendees_ = nullptr;
  }
  if (!slug || slug->isEmpty()) return;
  QPointer<FormFillBody> self(this);
  auto* section = new FormAttendeesSection(
      scope_.container(), *slug,
      [self](const AttendeesSelection& selection) {
        if (self) self->selection_ = selection;
      },
      attendeesSlot_);
  attendeesLayout_->addWidget(section);
  attendees_ = section;
  if (!takenChildIds_.isEmpty()) section->takeTicks(takenChildIds_, takenConsent_);
}

void FormFillBody::setFill(FormFill fill) {
  // The editor keeps its fields and what the member entered; a context choice takes its reloaded options.
  fill_ = std::move(fill);
  for (const FormFillField& field : fill_.fields)
    if (field.type == u"context_choice"_s) editor_->setFieldOptions(field.key, fill_.optionsFor(field.key));
  updateButton();
}

void FormFillBody::setErrorText(std::optional<QString> text) {
  errorText_ = std::move(text);
  while (QLayoutItem* item = errorLayout_->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  // Submit says why it was refused when the keyboard comes back to it (the line under it is read as it
  // shows, while the keyboard may still be waiting elsewhere for Submit to be enabled again).
  describeAccessibleError(submit_, errorText_);
  if (!errorText_) {
    errorSlot_->hide();
    return;
  }
  auto* banner = new FeedbackInline(FeedbackKind::error, *errorText_, errorSlot_);
  banner->setObjectName(options_.errorKey);
  errorLayout_->addWidget(banner);
  errorSlot_->show();
}

std::optional<QList<qint64>> FormFillBody::fileValue(const QString& fieldKey) const {
  std::shared_ptr<FormFileUploadsController> uploads =
      scope_.container().read(formFileUploadsControllerProvider(options_.formId).notifier());
  QList<qint64> ids = uploads->readyIdsFor(fieldKey);
  if (ids.isEmpty()) return std::nullopt;
  return ids;
}

void FormFillBody::updateButton() {
  const FormsFillStrings t = FormsFillStrings::of(this);
  foundation::ProviderContainer& container = scope_.container();
  const bool running = container.read(formSubmitControllerProvider(options_.formId)).isLoading();
  std::shared_ptr<FormFileUploadsController> uploads =
      container.read(formFileUploadsControllerProvider(options_.formId).notifier());
  bool uploading = false;
  for (const QList<FormFileDraft>& drafts : uploads->state())
    for (const FormFileDraft& draft : drafts)
      if (draft.status == FormFileUploadStatus::uploading) uploading = true;
  submit_->setLabel(uploading && !running ? t.formFillUploading() : t.formFillSubmit());
  submit_->setLoading(running);
  const bool enabled = !fill_.hasBlockedRequiredField() && !uploads->hasBlockingUploads() && !running;
  QPointer<FormFillBody> self(this);
  if (enabled) {
    submit_->setOnPressed([self] {
      if (self) foundation::spawn(self->submit(), kFillBodyArea);
    });
  } else {
    submit_->setOnPressed(nullptr);
  }
}

QCoro::Task<> FormFillBody::submit() {
  auto alive = lifetime_.token();
  setErrorText(std::nullopt);
  const FormsFillStrings t = FormsFillStrings::of(this);
  const std::optional<FormAnswers> answers = editor_->collectAnswers(FormsFieldsStrings::of(this));
  // Invalid input: the editor shows its own field errors.
  if (!answers) co_return;
  const FamilySubmissionOutcome outcome = buildFamilySubmission(fill_, selection_, *answers);
  if (const auto* blocked = std::get_if<FamilySubmissionBlocked>(&outcome)) {
    if (blocked->reason == FamilyBlockReason::consentDocUnavailable) {
      if (options_.invalidateConsent) options_.invalidateConsent();
      setErrorText(t.formFillConsentDocUnavailable());
    } else {
      setErrorText(t.formFillConsentMissing());
    }
    co_return;
  }
  const FamilySubmissionReady ready = std::get<FamilySubmissionReady>(outcome);

  std::shared_ptr<FormSubmitController> controller =
      scope_.container().read(formSubmitControllerProvider(options_.formId).notifier());
  std::exception_ptr failure;
  try {
    co_await controller->submit(*answers, ready.attendees, ready.parentalConsent);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return;
  if (!failure) {
    if (options_.onSubmitted) options_.onSubmitted();
    co_return;
  }
  try {
    std::rethrow_exception(failure);
  } catch (const FormsException& e) {
    if (options_.onRefused) options_.onRefused(e);
  } catch (...) {
    setErrorText(t.formFillSubmitFailed());
  }
}

}  // namespace halvoren
