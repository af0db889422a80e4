#include "app/core/realtime/reconnect_sync.h"

namespace halvoren {

void ReconnectSync::onConnectionState(const foundation::AsyncValue<CentrifugoConnectionState>& value) {
  if (!value.hasValue()) return;
  const bool connected = *value.value() == CentrifugoConnectionState::connected;
  if (connected && !wasConnected_) {
    if (seenConnected_) {
      setState(state() + 1);
    } else {
      seenConnected_ = true;  // the first connection of the process is not a reconnect
    }
  }
  wasConnected_ = connected;
}

}  // namespace halvoren
