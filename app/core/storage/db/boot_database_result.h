// BootDatabaseResult: what the boot read hands to start-up — the database to use from now on, the requested
// settings that were found (key to value), how it went, why it failed, and what of a damaged file's queued
// work was kept.
//
//   BootDatabaseResult r = co_await readBootKvWithRecovery(clock, db, keys);
//   container.override(appDatabaseProvider, r.database);
//
// An immutable record.
#pragma once

#include "app/core/storage/db/boot_database_outcome.h"
#include "app/core/storage/db/database_problem.h"
#include "app/core/storage/db/queue_rescue.h"

#include <QtCore/QMap>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

class AppDatabase;

struct BootDatabaseResult {
  std::shared_ptr<AppDatabase> database;
  QMap<QString, QString> values;
  BootDatabaseOutcome outcome = BootDatabaseOutcome::ok;
  // Why the read failed (unavailable, quarantinedUnverified: the replacement's failure); none otherwise.
  std::optional<DatabaseProblem> problem;
  // For a file moved aside: what of its queues was kept in the replacement and what was lost.
  QueueRescue rescue;
};

}  // namespace halvoren
