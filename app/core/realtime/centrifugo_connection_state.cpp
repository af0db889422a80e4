#include "app/core/realtime/centrifugo_connection_state.h"

namespace halvoren {

QString toString(CentrifugoConnectionState state) {
  switch (state) {
    case CentrifugoConnectionState::disconnected:
      return QStringLiteral("disconnected");
    case CentrifugoConnectionState::connecting:
      return QStringLiteral("connecting");
    case CentrifugoConnectionState::connected:
      return QStringLiteral("connected");
  }
  return {};
}

}  // namespace halvoren
