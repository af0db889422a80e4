#include "app/features/giving/presentation/covenant_wizard/covenant_error_message.h"

namespace halvoren {

QString covenantErrorMessage(const CovenantWizardStrings& t, const CommitmentException& error) {
  switch (error.reason()) {
    case CommitmentErrorReason::notParticipant:
    case CommitmentErrorReason::noWorkspace:
      return t.covenantWizardErrorNotParticipant();
    case CommitmentErrorReason::campaignClosed:
      return t.covenantWizardErrorClosed();
    case CommitmentErrorReason::questionPending:
      return t.covenantWizardErrorQuestionPending();
    case CommitmentErrorReason::questionsNotEnabled:
      return t.covenantWizardErrorQuestionsOff();
    case CommitmentErrorReason::validation:
      return t.covenantWizardErrorValidation();
    case CommitmentErrorReason::itemNotFound:
    case CommitmentErrorReason::participantStateInvalid:
    case CommitmentErrorReason::unauthorized:
    case CommitmentErrorReason::unknown:
      break;
  }
  const QString message = error.message().value_or(QString());
  return message.isEmpty() ? t.covenantWizardErrorGeneric() : message;
}

}  // namespace halvoren
