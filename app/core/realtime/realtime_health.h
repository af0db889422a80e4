// RealtimeHealth: what the realtime connection looks like to a screen: healthy, degraded since an instant
// (some channel has not subscribed for 45 s) or down since an instant (the socket has not been connected for
// 45 s).
//
//   const RealtimeHealth& h = ref.watch(realtimeHealthProvider);
//   if (const auto* down = std::get_if<RealtimeDown>(&h)) showDown(down->since);
//   toString(h);   // "RealtimeHealthy()", "RealtimeDegraded(<since>)", "RealtimeDown(<since>)"
//
// Value types; equal when of the same kind and with the same `since`.
#pragma once

#include "foundation/time/date_time.h"

#include <QtCore/QString>

#include <variant>

namespace halvoren {

struct RealtimeHealthy {
  bool operator==(const RealtimeHealthy&) const = default;
};
struct RealtimeDegraded {
  foundation::DateTime since;
  bool operator==(const RealtimeDegraded&) const = default;
};
struct RealtimeDown {
  foundation::DateTime since;
  bool operator==(const RealtimeDown&) const = default;
};

using RealtimeHealth = std::variant<RealtimeHealthy, RealtimeDegraded, RealtimeDown>;

QString toString(const RealtimeHealth& health);

}  // namespace halvoren
