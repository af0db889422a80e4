#include "app/features/events/domain/checkin/event_check_in_scope.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QString checkInScopeWire(EventCheckInScope scope) {
  return scope == EventCheckInScope::session ? u"SESSION"_s : u"EVENT"_s;
}

std::optional<EventCheckInScope> checkInScopeFromWire(QStringView text) {
  for (const EventCheckInScope scope : {EventCheckInScope::event, EventCheckInScope::session}) {
    if (text == checkInScopeWire(scope)) return scope;
  }
  return std::nullopt;
}

QString toString(EventCheckInScope scope) {
  return scope == EventCheckInScope::session ? u"EventCheckInScope.session"_s : u"EventCheckInScope.event"_s;
}

}  // namespace halvoren
