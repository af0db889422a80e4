#include "app/core/offline/connectivity_status.h"

namespace halvoren {

QString toString(ConnectivityStatus status) {
  switch (status) {
    case ConnectivityStatus::offline:
      return QStringLiteral("offline");
    case ConnectivityStatus::connecting:
      return QStringLiteral("connecting");
    case ConnectivityStatus::online:
      return QStringLiteral("online");
  }
  return {};
}

}  // namespace halvoren
