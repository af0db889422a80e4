#include "app/features/forms/presentation/hub/form_submission_status_chip.h"

#include "app/l10n/forms_hub_strings.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QString formSubmissionStatusLabel(const FormsHubStrings& texts, const QString& status) {
  if (status == u"NEW"_s) return texts.formsHubStatusNew();
  if (status == u"IN_PROGRESS"_s) return texts.formsHubStatusInProgress();
  if (status == u"DONE"_s) return texts.formsHubStatusDone();
  return status;
}

StatusChipTone formSubmissionStatusTone(const QString& status) {
  return status == u"DONE"_s ? StatusChipTone::accent : StatusChipTone::neutral;
}

FormSubmissionStatusChip::FormSubmissionStatusChip(const FormsHubStrings& texts, const QString& status,
                                                   QWidget* parent)
    : HalvorenStatusChip(formSubmissionStatusLabel(texts, status), formSubmissionStatusTone(status), parent) {
  setObjectName(u"form-submission-status-chip"_s);
}

}  // namespace halvoren
