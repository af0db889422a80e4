// Whether a session can be signed up for now. The server's flags decide: an open registration is sold out
// only when no seat is left (an unknown count is open); a closed one is "not yet open" only while its
// opening time lies ahead. The client never compares the closing time or the capacity itself.
//
//   switch (sessionRegistrationAvailability(session, now)) { case SessionRegistrationAvailability::open: … }
//
// Pure; any thread.
#pragma once

#include "foundation/time/date_time.h"

#include <QtCore/QString>

namespace halvoren {

struct EventSession;

enum class SessionRegistrationAvailability { open, notYetOpen, closed, soldOut };

// "SessionRegistrationAvailability.open", …
QString toString(SessionRegistrationAvailability availability);

SessionRegistrationAvailability sessionRegistrationAvailability(const EventSession& session,
                                                                const foundation::DateTime& now);

}  // namespace halvoren
