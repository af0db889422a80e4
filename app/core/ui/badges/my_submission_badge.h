// MySubmissionBadge: the accent chip that tells a member they already sent a form: "You are registered" for a
// registration form (kind "INTAKE"), "Application sent" for any other kind. A church's form rows and an
// event's registration card show it beside a form the member has a submission for.
//
//   if (form.mySubmission) row->setTrailing(new MySubmissionBadge(texts, form.kind));
//
// Key "form-registered-badge". UI thread only.
#pragma once

#include "app/core/ui/badges/halvoren_status_chip.h"
#include "app/l10n/church_page_strings.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

QString mySubmissionBadgeText(const ChurchPageStrings& texts, const std::optional<QString>& kind);

class MySubmissionBadge : public HalvorenStatusChip {
  Q_OBJECT

 public:
  MySubmissionBadge(const ChurchPageStrings& texts, const std::optional<QString>& kind,
                    QWidget* parent = nullptr);
};

}  // namespace halvoren
