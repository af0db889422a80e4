// ReconnectSync: a counter that grows each time the realtime connection comes back after a drop.
//
// The first connection of the process does not count; every later move to connected after any other state
// adds one. Events published while the socket was down were missed, so listeners refresh on every change:
//
//   ref.listen(reconnectSyncProvider, [this](const auto&, int) { poke(u"reconnect"_s); });
//
// It survives sign-out: a sign-in that reconnects the socket counts. UI thread only.
#pragma once

#include "app/core/realtime/centrifugo_connection_state.h"
#include "foundation/reactive/async_value.h"
#include "foundation/reactive/state_notifier.h"

namespace halvoren {

class ReconnectSync : public foundation::StateNotifier<int> {
 public:
  ReconnectSync() : StateNotifier(0) {}

  // Fed with every value of the connection state stream, its current value first.
  void onConnectionState(const foundation::AsyncValue<CentrifugoConnectionState>& value);

 private:
  bool seenConnected_ = false;
  bool wasConnected_ = false;
};

}  // namespace halvoren
