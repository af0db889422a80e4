// PlatformEventsRealtime: listens to the shared "platform-events" channel while a user is signed in and
// switches maintenance on and off from "maintenance.changed" events.
//
// Built by platformEventsRealtimeProvider (realtime_providers.h), which a start-up step reads; it is rebuilt
// when the signed-in user changes and holds no channel while nobody is signed in.
//
//   {"event": "maintenance.changed", "enabled": true, "retryAfterSeconds": 300, "message": "Back soon"}
//     → enterMaintenance(300 s, "Back soon")   (120 s without an integer "retryAfterSeconds")
//   {"event": "maintenance.changed", "enabled": false} → probe() of the maintenance controller
//
// UI thread only.
#pragma once

#include "foundation/json/json.h"
#include "foundation/reactive/stream.h"
#include "foundation/realtime/centrifugo_events.h"

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

class MaintenanceController;

class PlatformEventsRealtime {
 public:
  // `maintenance` is asked for the controller at each event.
  PlatformEventsRealtime(foundation::Stream<foundation::CentrifugoPublication> publications,
                         std::function<std::shared_ptr<MaintenanceController>()> maintenance);

  // Handles one publication of the platform channel (exposed for tests).
  void handle(const foundation::Json& event);

 private:
  std::function<std::shared_ptr<MaintenanceController>()> maintenance_;
  foundation::Subscription subscription_;
};

}  // namespace halvoren
