#include "app/features/membership/domain/registration_outcome_args.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QString registrationOutcomeKindName(RegistrationOutcomeKind kind) {
  switch (kind) {
    case RegistrationOutcomeKind::joined:
      return u"RegistrationOutcomeKind.joined"_s;
    case RegistrationOutcomeKind::joinPending:
      return u"RegistrationOutcomeKind.joinPending"_s;
    case RegistrationOutcomeKind::joinFailed:
      return u"RegistrationOutcomeKind.joinFailed"_s;
  }
  return u"RegistrationOutcomeKind.joined"_s;
}

}  // namespace halvoren
