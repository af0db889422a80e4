#include "app/features/settings/domain/presence_visibility.h"

namespace halvoren {

QString presenceVisibilityToWire(PresenceVisibility visibility) {
  switch (visibility) {
    case PresenceVisibility::all:
      return QStringLiteral("ALL");
    case PresenceVisibility::contacts:
      return QStringLiteral("CONTACTS");
    case PresenceVisibility::nobody:
      return QStringLiteral("NOBODY");
  }
  return QStringLiteral("NOBODY");
}

PresenceVisibility presenceVisibilityFromWire(const QString& wire) {
  if (wire == u"ALL") return PresenceVisibility::all;
  if (wire == u"CONTACTS") return PresenceVisibility::contacts;
  return PresenceVisibility::nobody;
}

}  // namespace halvoren
