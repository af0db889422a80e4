#include "app/core/storage/db/boot_database_outcome.h"

namespace halvoren {

QString toString(BootDatabaseOutcome outcome) {
  switch (outcome) {
    case BootDatabaseOutcome::ok:
      return QStringLiteral("BootDatabaseOutcome.ok");
    case BootDatabaseOutcome::slow:
      return QStringLiteral("BootDatabaseOutcome.slow");
    case BootDatabaseOutcome::quarantined:
      return QStringLiteral("BootDatabaseOutcome.quarantined");
    case BootDatabaseOutcome::quarantinedUnverified:
      return QStringLiteral("BootDatabaseOutcome.quarantinedUnverified");
    case BootDatabaseOutcome::unavailable:
      return QStringLiteral("BootDatabaseOutcome.unavailable");
  }
  return {};
}

}  // namespace halvoren
