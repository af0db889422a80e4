// EventCheckInScope: where a check-in lands: the registration desk (`event`, arrival at the event, once per
// person) or one session (`session`). Each value has the wire text the check-in requests and replies use.
//
//   checkInScopeWire(EventCheckInScope::session);          // "SESSION"
//   checkInScopeFromWire(u"EVENT");                        // EventCheckInScope::event
//   checkInScopeFromWire(u"event");                        // none: the text is compared exactly
//
// Pure; any thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

enum class EventCheckInScope { event, session };

QString checkInScopeWire(EventCheckInScope scope);
std::optional<EventCheckInScope> checkInScopeFromWire(QStringView text);
// "EventCheckInScope.event", "EventCheckInScope.session".
QString toString(EventCheckInScope scope);

}  // namespace halvoren
