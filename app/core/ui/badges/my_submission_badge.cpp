#include "app/core/ui/badges/my_submission_badge.h"

#include "app/l10n/church_page_strings.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QString mySubmissionBadgeText(const ChurchPageStrings& t, const std::optional<QString>& kind) {
  return kind == u"INTAKE"_s ? t.churchPageFormRegistered() : t.churchPageFormApplicationSent();
}

MySubmissionBadge::MySubmissionBadge(const ChurchPageStrings& texts, const std::optional<QString>& kind,
                                     QWidget* parent)
    : HalvorenStatusChip(mySubmissionBadgeText(texts, kind), StatusChipTone::accent, parent) {
  setObjectName(u"form-registered-badge"_s);
}

}  // namespace halvoren
