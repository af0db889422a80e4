// PeerPresence: one user's presence as a view shows it: online, when last seen, or that the client is still
// connecting and cannot say.
//
//   scope_.watch(userPresenceProvider(peerId), [this](const PeerPresence& p) { header->show(p); });
//   if (p.connecting) showConnecting(); else if (p.online) showOnline(); else showLastSeen(p.lastSeenAt);
//
// `online` is never true while `connecting`. Immutable value; any thread.
#pragma once

#include "foundation/time/date_time.h"

#include <optional>

namespace halvoren {

struct PeerPresence {
  bool online = false;
  std::optional<foundation::DateTime> lastSeenAt;  // as the server last reported it
  bool connecting = false;
  bool operator==(const PeerPresence&) const = default;
};

}  // namespace halvoren
