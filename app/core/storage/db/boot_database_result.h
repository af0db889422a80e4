// BootDatabaseResult: what the boot read hands to start-up — the database to use from now on, the requested
// settings that were found (key to value), and how it went.
//
//   BootDatabaseResult r = co_await readBootKvWithRecovery(clock, db, keys);
//   container.override(appDatabaseProvider, r.database);
//
// An immutable record.
#pragma once

#include "app/core/storage/db/boot_database_outcome.h"

#include <QtCore/QMap>
#include <QtCore/QString>

#include <memory>

namespace halvoren {

class AppDatabase;

struct BootDatabaseResult {
  std::shared_ptr<AppDatabase> database;
  QMap<QString, QString> values;
  BootDatabaseOutcome outcome = BootDatabaseOutcome::ok;
};

}  // namespace halvoren
