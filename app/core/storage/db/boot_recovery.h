// The boot read of the settings, with recovery from a damaged database file.
//
// readBootKvWithRecovery reads `keys` from app_kv within 8 s, longer than SQLite's 5 s wait for a lock (on a
// first use that includes the whole open).
// Slow: it leaves the file alone and start-up goes on with defaults. Failed because SQLite (or the open's
// health check) found the file damaged or not a database: it closes the object, reads what it can of the
// queued messages and task changes out of the file, moves the file and its "-wal", "-shm" and "-journal"
// companions aside as "<file>.corrupt-<epoch ms>", reads through a fresh object on the same path and puts the
// rescued rows into it; the result counts what was lost. Failed for any other reason (busy, locked, disk
// full, read-only, a failed upgrade): nothing is moved, since the data is intact; start-up gets the same
// object, its failure and its cause (`problem`), and Retry reopens it. It never fails, and prints what
// happened to the debug output. Files moved aside are the member's only copy of what the damaged file held:
// the client never reads or deletes them.
//
//   BootDatabaseResult r = co_await readBootKvWithRecovery(clock, AppDatabase::atFile(),
//   {u"settings.locale"_s});
//
// UI thread only; `clock` (deadlines, the quarantine's timestamp) must outlive the call.
#pragma once

#include "app/core/storage/db/boot_database_result.h"

#include "foundation/async/task.h"

#include <QtCore/QSet>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

QCoro::Task<BootDatabaseResult> readBootKvWithRecovery(foundation::Clock& clock,
                                                       std::shared_ptr<AppDatabase> database,
                                                       QSet<QString> keys);

// Moves `file` to "<file>.corrupt-<nowMs>" and each companion that exists to that name plus its suffix. A
// missing file moves nothing, companions included. Throws on the first rename that fails; renames done stay
// done and nothing is deleted, then or later.
void quarantineDatabaseFile(const QString& file, qint64 nowMs);

}  // namespace halvoren
