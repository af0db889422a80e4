// AttendeesSelection: who a family submission is for, as the attendees section last reported it — the member,
// the family members ticked (in ticking order), whether the legal representative's consent box is ticked,
// and the version and hash of the workspace consent document the member saw (none while the documents are
// not loaded or when the workspace has none).
//
//   if (selection.hasChildren() && !selection.consentGiven) …
//
// Values; any thread.
#pragma once

#include "app/features/forms/domain/form_submit_input.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct AttendeesSelection {
  qint64 selfPersonId = 0;
  QList<qint64> childPersonIds;
  bool consentGiven = false;
  std::optional<FormParentalConsent> parentalConsent;

  bool hasChildren() const { return !childPersonIds.isEmpty(); }
  bool operator==(const AttendeesSelection&) const = default;
};

}  // namespace halvoren
