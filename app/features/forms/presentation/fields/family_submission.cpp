#include "app/features/forms/presentation/fields/family_submission.h"

namespace halvoren {

FamilySubmissionOutcome buildFamilySubmission(const FormFill& fill,
                                              const std::optional<AttendeesSelection>& selection,
                                              const FormAnswers& answers) {
  if (!fill.allowsFamilyAttendees() || !selection || !selection->hasChildren())
    return FamilySubmissionReady{};
  if (!selection->consentGiven) return FamilySubmissionBlocked{FamilyBlockReason::consentMissing};
  if (!selection->parentalConsent) return FamilySubmissionBlocked{FamilyBlockReason::consentDocUnavailable};
  QList<FormSubmitAttendee> attendees;
  attendees.append(FormSubmitAttendee{answers, selection->selfPersonId});
  for (qint64 id : selection->childPersonIds) attendees.append(FormSubmitAttendee{answers, id});
  return FamilySubmissionReady{attendees, selection->parentalConsent};
}

}  // namespace halvoren
