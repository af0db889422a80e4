// Reading the member's queued work (the outbox's unsent messages, the queued task changes) out of a
// database file SQLite found damaged, before it is moved aside, and putting it into the fresh file, so that
// what waited is still sent, once: each row keeps its local id, which is the idempotency key it is sent with.
//
// The system's SQLite has no recovery extension, so the file is opened read-only on a worker of its own and
// each queue is walked by row id, row by row: a row that cannot be read, or whose payload is no longer the
// JSON it was written as, is counted lost, and a walk that stops
// part way (a damaged page of the table itself) is counted as uncounted loss, since how many rows that page
// held is unknown. A file that cannot be read at all rescues nothing and counts both queues uncounted.
// Of a lost message, the chat it was going to is still read where the row's first part is whole (a long
// message's own pages are damaged, not the row's), and that chat's cached list entry where its row is, so
// that the member can be told where the lost words were going. The entry is the server's text, kept as it
// was read: whoever shows it decodes it, and a damaged one simply names nothing.
//
//   QueueRescue rescue = co_await rescueQueues(file, brokenDb);     // before the file is moved aside
//   rescue = co_await restoreQueues(freshDb, std::move(rescue));    // rows not written count as lost
//   if (rescue.lostAny()) …                                          // the member is told
//
// UI thread only; the reads and writes run on the databases' workers. Throws nothing: what fails is counted.
#pragma once

#include "app/core/storage/db/tables/app_outbox_messages.h"
#include "app/core/storage/db/tables/app_task_ops.h"

#include "foundation/async/task.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

namespace halvoren {

class AppDatabase;

struct QueueRescue {
  QList<OutboxMessageEntity> messages;
  QList<TaskOpEntity> taskOps;
  int messagesLost = 0;  // queued messages known to be there whose contents could not be kept
  int taskOpsLost = 0;
  bool messagesUncounted = false;  // part of the queue could not be read at all: more may be lost
  bool taskOpsUncounted = false;
  // The chat of each lost message whose chat could still be read (at most messagesLost of them), and the
  // cached list entries of those chats that could be read, by chat id.
  QList<qint64> messagesLostTo;
  QHash<qint64, QString> chatEntries;

  bool lostAny() const {
    return messagesLost > 0 || taskOpsLost > 0 || messagesUncounted || taskOpsUncounted;
  }
  bool operator==(const QueueRescue&) const = default;
};

// Reads the queues of the damaged `file`; `schema` lends its table descriptors (it may be closed).
QCoro::Task<QueueRescue> rescueQueues(QString file, std::shared_ptr<AppDatabase> schema);

// The rescue with none of its rows kept (a replacement that cannot be written to): each counted lost.
QueueRescue keptNone(QueueRescue rescue);

// Puts the rescued rows into `fresh` (a row already there is left as it is); a write that fails counts its
// rows lost. Returns the rescue with the rows written and the counts brought up to date.
QCoro::Task<QueueRescue> restoreQueues(std::shared_ptr<AppDatabase> fresh, QueueRescue rescue);

}  // namespace halvoren
