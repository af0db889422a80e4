// EventCheckInTarget: one post of a volunteer, where their check-ins land: the desk, or a session with the
// title it had when the post was chosen. Equality includes the title, so a post stored before a session was
// renamed differs from one made now.
//
//   EventCheckInTarget desk = EventCheckInTarget::desk();
//   EventCheckInTarget door{.scope = EventCheckInScope::session, .sessionId = 7, .title = u"Keynote"_s};
//
// The stored form of one post is {"scope", "sessionId", "title"} with absent values as null (toCacheJson);
// fromCacheJson refuses an unknown scope, a session without its id and values of the wrong JSON type.
// Value type; any thread.
#pragma once

#include "app/features/events/domain/checkin/event_check_in_scope.h"

#include "foundation/json/json.h"

#include <QtCore/QString>

#include <cstddef>
#include <optional>

namespace halvoren {

struct EventCheckInTarget {
  EventCheckInScope scope = EventCheckInScope::event;
  std::optional<qint64> sessionId;
  std::optional<QString> title;

  static EventCheckInTarget desk() { return {}; }
  bool isDesk() const { return scope == EventCheckInScope::event; }

  foundation::Json toCacheJson() const;
  static std::optional<EventCheckInTarget> fromCacheJson(const foundation::Json& json);

  QString toString() const;
  bool operator==(const EventCheckInTarget&) const = default;
};

size_t qHash(const EventCheckInTarget& value, size_t seed = 0);

}  // namespace halvoren
