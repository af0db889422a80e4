// PresenceState: what the presence controller knows — the last entry of every user it fetched, and whether
// that knowledge is current.
//
//   const PresenceState& s = controller->state();
//   bool shownOnline = !s.connecting && s.entries.value(42).online;
//
// `connecting` is set while the realtime connection is lost or after a presence fetch failed, until a fetch
// succeeds with the connection up; no one is shown online meanwhile. Immutable value; any thread.
#pragma once

#include "app/features/presence/data/presence_entry.h"

namespace halvoren {

struct PresenceState {
  PresenceMap entries;
  bool connecting = false;
  bool operator==(const PresenceState&) const = default;
};

}  // namespace halvoren
