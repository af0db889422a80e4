#include "app/features/giving/domain/commitment_exception.h"

#include <utility>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QString commitmentReasonName(CommitmentErrorReason reason) {
  switch (reason) {
    case CommitmentErrorReason::notParticipant:
      return u"notParticipant"_s;
    case CommitmentErrorReason::campaignClosed:
      return u"campaignClosed"_s;
    case CommitmentErrorReason::itemNotFound:
      return u"itemNotFound"_s;
    case CommitmentErrorReason::questionPending:
      return u"questionPending"_s;
    case CommitmentErrorReason::participantStateInvalid:
      return u"participantStateInvalid"_s;
    case CommitmentErrorReason::questionsNotEnabled:
      return u"questionsNotEnabled"_s;
    case CommitmentErrorReason::validation:
      return u"validation"_s;
    case CommitmentErrorReason::noWorkspace:
      return u"noWorkspace"_s;
    case CommitmentErrorReason::unauthorized:
      return u"unauthorized"_s;
    case CommitmentErrorReason::unknown:
      break;
  }
  return u"unknown"_s;
}

}  // namespace

QString toString(CommitmentErrorReason reason) {
  return u"CommitmentErrorReason."_s + commitmentReasonName(reason);
}

CommitmentException::CommitmentException(CommitmentErrorReason reason, std::optional<QString> message)
    : Error(u"CommitmentException("_s + halvoren::toString(reason) + u"): "_s + message.value_or(QString())),
      reason_(reason),
      message_(std::move(message)) {}

}  // namespace halvoren
