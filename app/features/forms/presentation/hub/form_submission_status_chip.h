// FormSubmissionStatusChip: the chip of a submission's processing status in the member's submission list:
// "New", "In progress" and "Processed" for the three statuses the server knows, any other status text as
// sent; the accent tone only for a processed ("DONE") submission.
//
//   row->setValueWidget(new FormSubmissionStatusChip(submission.status, row));
//
// Key "form-submission-status-chip". UI thread only.
#pragma once

#include "app/core/ui/badges/halvoren_status_chip.h"

#include <QtCore/QString>

namespace halvoren {

class FormsHubStrings;

// The label of `status` in the texts' language.
QString formSubmissionStatusLabel(const FormsHubStrings& texts, const QString& status);
StatusChipTone formSubmissionStatusTone(const QString& status);

class FormSubmissionStatusChip : public HalvorenStatusChip {
  Q_OBJECT

 public:
  FormSubmissionStatusChip(const FormsHubStrings& texts, const QString& status, QWidget* parent = nullptr);
};

}  // namespace halvoren
