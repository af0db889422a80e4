// The toast that tells how adding a person went, shared by the person profile, the linked profile and the
// scanner's sheet. UI thread only (the texts follow the widget's language).
#pragma once

#include "app/core/theme/feedback_kind.h"
#include "app/features/contacts/application/add_scanned_contact.h"

#include <QtCore/QString>

class QWidget;

namespace halvoren {

struct ScannedUserToast {
  FeedbackKind kind = FeedbackKind::info;
  QString text;
};

ScannedUserToast scannedUserToast(const QWidget* context, AddScannedContactResult result);

}  // namespace halvoren
