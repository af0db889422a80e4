// PresenceEntry: whether one user is online, as the presence poll last reported it.
//
//   bool online = entries.value(userId).online;
//
// The server's last-seen time is not kept. Immutable value; any thread.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QtGlobal>

namespace halvoren {

struct PresenceEntry {
  qint64 userId = 0;
  bool online = false;
  bool operator==(const PresenceEntry&) const = default;
};

using PresenceMap = QHash<qint64, PresenceEntry>;

}  // namespace halvoren
