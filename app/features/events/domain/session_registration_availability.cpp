#include "app/features/events/domain/session_registration_availability.h"

#include "app/features/events/domain/event_session.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QString toString(SessionRegistrationAvailability availability) {
  switch (availability) {
    case SessionRegistrationAvailability::open:
      break;
    case SessionRegistrationAvailability::notYetOpen:
      return u"SessionRegistrationAvailability.notYetOpen"_s;
    case SessionRegistrationAvailability::closed:
      return u"SessionRegistrationAvailability.closed"_s;
    case SessionRegistrationAvailability::soldOut:
      return u"SessionRegistrationAvailability.soldOut"_s;
  }
  return u"SessionRegistrationAvailability.open"_s;
}

SessionRegistrationAvailability sessionRegistrationAvailability(const EventSession& session,
                                                                const foundation::DateTime& now) {
  if (session.registrationOpen) {
    return session.seatsLeft == 0 ? SessionRegistrationAvailability::soldOut
                                  : SessionRegistrationAvailability::open;
  }
  if (session.registrationOpensAt && now.isBefore(*session.registrationOpensAt))
    return SessionRegistrationAvailability::notYetOpen;
  return SessionRegistrationAvailability::closed;
}

}  // namespace halvoren
