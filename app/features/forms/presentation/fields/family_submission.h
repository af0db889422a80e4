// buildFamilySubmission: what a form's submission is made of once the member pressed submit, given the last
// AttendeesSelection of the attendees section and the field editor's answers — a plain submission (no
// attendees, no consent), one per attendee (the member first, then the ticked family members in ticking
// order, all with the same answers) with the parental consent the member saw, or a reason it cannot be sent.
//
//   const FamilySubmissionOutcome outcome = buildFamilySubmission(fill, selection_, answers);
//   if (const auto* blocked = std::get_if<FamilySubmissionBlocked>(&outcome)) showBlocked(blocked->reason);
//
// Pure; any thread.
#pragma once

#include "app/features/forms/domain/form_answers.h"
#include "app/features/forms/domain/form_fill.h"
#include "app/features/forms/domain/form_submit_input.h"
#include "app/features/forms/presentation/fields/attendees_selection.h"

#include <QtCore/QList>

#include <optional>
#include <variant>

namespace halvoren {

// Neither attendees nor consent: a plain submission of the answers.
struct FamilySubmissionReady {
  std::optional<QList<FormSubmitAttendee>> attendees;
  std::optional<FormParentalConsent> parentalConsent;
  bool operator==(const FamilySubmissionReady&) const = default;
};

enum class FamilyBlockReason { consentMissing, consentDocUnavailable };

struct FamilySubmissionBlocked {
  FamilyBlockReason reason = FamilyBlockReason::consentMissing;
  bool operator==(const FamilySubmissionBlocked&) const = default;
};

using FamilySubmissionOutcome = std::variant<FamilySubmissionReady, FamilySubmissionBlocked>;

FamilySubmissionOutcome buildFamilySubmission(const FormFill& fill,
                                              const std::optional<AttendeesSelection>& selection,
                                              const FormAnswers& answers);

}  // namespace halvoren
