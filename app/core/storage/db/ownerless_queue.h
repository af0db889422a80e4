// The queued outbox messages and task operations that an upgrade left without an owner: given to the user of
// the stored session, or deleted when there is none.
//
// Queued rows are sent only for their owner. Rows queued before the file had owner columns (an upgrade from
// a version below 27) have none and would wait forever; the user signed in when they were queued is the
// stored session's user, since a sign-out empties both queues. The open notes such an upgrade in the file
// itself (a key of app_kv, written before the new version is stamped), so a start that ends before settling
// leaves the work to the next one; start-up settles it before anything drains the queues:
//
//   noteUpgradeForOwnerlessQueue(c, fromVersion);                          // the open, on the worker
//   OwnerlessQueueOutcome o = co_await settleOwnerlessQueue(db, decodeUserIdFromJwt(access));
//   if (o.settled) …                                                       // counts for a breadcrumb
//
// settleOwnerlessQueue is UI thread only; its statements run in one transaction on the database worker and it
// throws what the database throws (nothing is changed then). A sign-out empties the note with the queues.
#pragma once

#include "foundation/async/task.h"
#include "foundation/sql/sql_connection.h"

#include <memory>
#include <optional>

namespace halvoren {

class AppDatabase;

struct OwnerlessQueueOutcome {
  bool settled = false;  // an upgrade had left work to do, and it is done
  bool adopted = false;  // the rows were given to the stored session's user; otherwise deleted
  qint64 messages = 0;   // outbox rows without an owner
  qint64 taskOps = 0;    // task operations without an owner

  bool operator==(const OwnerlessQueueOutcome&) const = default;
};

// Called by the open after an upgrade from `fromVersion`: notes the work when that version's queues had rows
// without owners.
void noteUpgradeForOwnerlessQueue(foundation::SqlConnection& c, int fromVersion);

QCoro::Task<OwnerlessQueueOutcome> settleOwnerlessQueue(std::shared_ptr<AppDatabase> db,
                                                        std::optional<qint64> storedUserId);

}  // namespace halvoren
