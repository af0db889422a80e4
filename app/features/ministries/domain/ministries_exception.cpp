#include "app/features/ministries/domain/ministries_exception.h"

#include <utility>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QString reasonName(MinistriesErrorReason reason) {
  switch (reason) {
    case MinistriesErrorReason::unauthorized:
      return u"unauthorized"_s;
    case MinistriesErrorReason::moduleDisabled:
      return u"moduleDisabled"_s;
    case MinistriesErrorReason::notFound:
      return u"notFound"_s;
    case MinistriesErrorReason::lastLeader:
      return u"lastLeader"_s;
    case MinistriesErrorReason::chatNoOwner:
      return u"chatNoOwner"_s;
    case MinistriesErrorReason::memberNotInWorkspace:
      return u"memberNotInWorkspace"_s;
    case MinistriesErrorReason::chatAlreadyBound:
      return u"chatAlreadyBound"_s;
    case MinistriesErrorReason::chatBindForbidden:
      return u"chatBindForbidden"_s;
    case MinistriesErrorReason::chatBindOutsider:
      return u"chatBindOutsider"_s;
    case MinistriesErrorReason::chatNotFound:
      return u"chatNotFound"_s;
    case MinistriesErrorReason::chatNotReady:
      return u"chatNotReady"_s;
    case MinistriesErrorReason::noChat:
      return u"noChat"_s;
    case MinistriesErrorReason::memberIsLeader:
      return u"memberIsLeader"_s;
    case MinistriesErrorReason::lastOwner:
      return u"lastOwner"_s;
    case MinistriesErrorReason::participantNotEligible:
      return u"participantNotEligible"_s;
    case MinistriesErrorReason::parentCycle:
      return u"parentCycle"_s;
    case MinistriesErrorReason::treeTooDeep:
      return u"treeTooDeep"_s;
    case MinistriesErrorReason::parentArchived:
      return u"parentArchived"_s;
    case MinistriesErrorReason::parentNotFound:
      return u"parentNotFound"_s;
    case MinistriesErrorReason::parentSelf:
      return u"parentSelf"_s;
    case MinistriesErrorReason::forbidden:
      return u"forbidden"_s;
    case MinistriesErrorReason::rateLimited:
      return u"rateLimited"_s;
    case MinistriesErrorReason::unknown:
      break;
  }
  return u"unknown"_s;
}

}  // namespace

QString toString(MinistriesErrorReason reason) { return u"MinistriesErrorReason."_s + reasonName(reason); }

MinistriesException::MinistriesException(MinistriesErrorReason reason, std::optional<QString> message)
    : Error(u"MinistriesException("_s + halvoren::toString(reason) + u"): "_s + message.value_or(QString())),
      reason_(reason),
      message_(std::move(message)) {}

}  // namespace halvoren
