// PresenceEntry: whether one user is online, as the presence poll last reported it, and when the server last
// saw them.
//
//   bool online = entries.value(userId).online;
//
// `lastSeenAt` is what the server reports (absent when it says nothing, as for a user who hides it).
// Immutable value; any thread.
#pragma once

#include "foundation/time/date_time.h"

#include <QtCore/QHash>
#include <QtCore/QtGlobal>

#include <optional>

namespace halvoren {

struct PresenceEntry {
  qint64 userId = 0;
  bool online = false;
  std::optional<foundation::DateTime> lastSeenAt;
  bool operator==(const PresenceEntry&) const = default;
};

using PresenceMap = QHash<qint64, PresenceEntry>;

}  // namespace halvoren
