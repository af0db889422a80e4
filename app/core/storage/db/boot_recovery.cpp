#include "app/core/storage/db/boot_recovery.h"

#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/queue_rescue.h"
#include "app/core/storage/db/tables/app_kv.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/error.h"
#include "foundation/async/with_timeout.h"
#include "foundation/files/private_files.h"
#include "foundation/sql/sql_error.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace halvoren {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::Clock;
using foundation::debugPrint;
using foundation::describeException;
using foundation::SqlConnection;
using foundation::SqlExpr;
using foundation::SqlValue;

namespace {

// Longer than SQLite's wait for a lock: a file held by another program fails the read with "database is
// locked", which start-up can name and Retry can mend, rather than running out the deadline with the open
// still waiting on it.
constexpr foundation::Duration kReadLimit = std::chrono::milliseconds(SqlConnection::kBusyTimeoutMs) + 3s;
constexpr foundation::Duration kCloseLimit = 5s;
constexpr foundation::Duration kQuarantineLimit = 10s;
// Reading the queues out of a damaged file: they are small, and a file so damaged that reading hangs
// rescues nothing rather than holding up the start.
constexpr foundation::Duration kRescueLimit = 5s;
constexpr foundation::Duration kFreshReadLimit = 10s;
// The requested keys that have a row; an empty set reads nothing and so does not open the file.
QCoro::Task<QMap<QString, QString>> readKeys(std::shared_ptr<AppDatabase> db, QSet<QString> keys) {
  QMap<QString, QString> values;
  if (keys.isEmpty()) co_return values;
  QStringList marks;
  QList<SqlValue> params;
  for (const QString& key : keys) {
    marks.append(u"?"_s);
    params.append(key);
  }
  const SqlExpr where(u"\"key\" IN ("_s + marks.join(u", "_s) + u")"_s, params);
  auto read = [kv = &db->appKv(), where](SqlConnection& c) { return c.selectRows(*kv, where); };
  const auto rows = co_await db->run(read);
  for (const AppKvEntry& row : rows) values.insert(row.key, row.value);
  co_return values;
}

struct ReadAttempt {
  QMap<QString, QString> values;
  bool timedOut = false;
  QString timeoutText;
  std::exception_ptr error;
};

QCoro::Task<ReadAttempt> attemptRead(Clock* clock, std::shared_ptr<AppDatabase> db, QSet<QString> keys,
                                     foundation::Duration limit) {
  ReadAttempt attempt;
  try {
    attempt.values =
        co_await foundation::withTimeout(*clock, readKeys(std::move(db), std::move(keys)), limit);
  } catch (const foundation::TimeoutError& e) {
    attempt.timedOut = true;
    attempt.timeoutText = u"no answer within %1 s: "_s.arg(limit.count() / 1000) + e.message();
  } catch (...) {
    attempt.error = std::current_exception();
  }
  co_return attempt;
}

QCoro::Task<QueueRescue> rescueOf(std::shared_ptr<AppDatabase> db) {
  const QString file = co_await db->databaseFile();
  co_return co_await rescueQueues(file, db);
}

// The queues of the damaged file within kRescueLimit; on overrun or failure nothing is rescued, said so.
QCoro::Task<QueueRescue> boundedRescue(Clock* clock, std::shared_ptr<AppDatabase> db) {
  std::exception_ptr failure;
  try {
    co_return co_await foundation::withTimeout(*clock, rescueOf(db), kRescueLimit);
  } catch (...) {
    failure = std::current_exception();
  }
  debugPrint(u"Rescuing the queues of the broken DB failed (continuing): "_s + describeException(failure));
  QueueRescue none;
  none.messagesUncounted = true;
  none.taskOpsUncounted = true;
  co_return none;
}

// C++ exceptions carry no stack; the SQLite code is the detail that tells the cases apart.
QString detailOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const foundation::SqlError& e) {
    return u"SQLite result code %1"_s.arg(e.extendedCode());
  } catch (...) {
    return u"(no SQLite result code)"_s;
  }
}

// Keeps the object alive until its close has finished, even when the caller stops waiting.
QCoro::Task<> closeDatabase(std::shared_ptr<AppDatabase> db) { co_await db->close(); }

QCoro::Task<> quarantine(Clock* clock, std::shared_ptr<AppDatabase> db) {
  const QString file = co_await db->databaseFile();
  quarantineDatabaseFile(file, clock->nowMs());
}

// Runs `task` within `limit`; prints `prefix` and the failure when it fails or overruns.
QCoro::Task<> bounded(Clock* clock, QCoro::Task<> task, foundation::Duration limit, QString prefix) {
  std::exception_ptr failure;
  try {
    co_await foundation::withTimeout(*clock, std::move(task), limit);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) debugPrint(prefix + describeException(failure));
}

}  // namespace

void quarantineDatabaseFile(const QString& file, qint64 nowMs) {
  if (!QFileInfo::exists(file)) return;
  const QString target = file + u".corrupt-"_s + QString::number(nowMs);
  auto move = [](const QString& from, const QString& to) {
    QFile source(from);
    if (!source.rename(to))
      throw Error(u"Cannot move "_s + from + u" to "_s + to + u": "_s + source.errorString());
    // A moved-aside copy still holds the user's messages.
    foundation::makeFilePrivate(to);
  };
  move(file, target);
  for (const QString& suffix : {u"-wal"_s, u"-shm"_s, u"-journal"_s}) {
    if (QFileInfo::exists(file + suffix)) move(file + suffix, target + suffix);
  }
}

QCoro::Task<BootDatabaseResult> readBootKvWithRecovery(Clock& clock, std::shared_ptr<AppDatabase> database,
                                                       QSet<QString> keys) {
  const ReadAttempt first = co_await attemptRead(&clock, database, keys, kReadLimit);
  if (first.timedOut) {
    debugPrint(u"Boot KV read exceeded its deadline ("_s + first.timeoutText +
               u"). The local DB is left untouched and boot continues on default locale/appearance."_s);
    co_return BootDatabaseResult{database, {}, BootDatabaseOutcome::slow};
  }
  if (!first.error) {
    co_return BootDatabaseResult{database, first.values, BootDatabaseOutcome::ok};
  }

  const DatabaseProblem problem = database->problemOf(first.error);
  if (problem != DatabaseProblem::damaged) {
    // Busy, locked, full, read-only or an upgrade that failed: the data is intact, and moving it aside would
    // lose it (unsent messages included). The object keeps its failure until Retry reopens it.
    debugPrint(u"Boot KV read failed; the local DB is not damaged and stays in place: "_s +
               describeException(first.error) + u"\n"_s + detailOf(first.error) + u" ("_s +
               toString(problem) + u")"_s);
    co_return BootDatabaseResult{database, {}, BootDatabaseOutcome::unavailable, problem, {}};
  }

  debugPrint(u"Boot KV read failed, recovering the local DB: "_s + describeException(first.error) + u"\n"_s +
             detailOf(first.error));
  co_await bounded(&clock, closeDatabase(database), kCloseLimit,
                   u"Closing the broken DB failed (continuing): "_s);
  // Before the file moves: what the member queued and has not seen sent is kept if it can be read.
  QueueRescue rescue = co_await boundedRescue(&clock, database);
  co_await bounded(&clock, quarantine(&clock, database), kQuarantineLimit,
                   u"Quarantining the broken DB failed (continuing): "_s);

  auto replacement = AppDatabase::atFile(database->options());
  const ReadAttempt fresh = co_await attemptRead(&clock, replacement, keys, kFreshReadLimit);
  if (fresh.timedOut) {
    debugPrint(u"Fresh DB read after recovery exceeded its deadline ("_s + fresh.timeoutText +
               u"). Returning an UNVERIFIED handle — local queries may be slow or stuck this session."_s);
    co_return BootDatabaseResult{replacement,
                                 {},
                                 BootDatabaseOutcome::quarantinedUnverified,
                                 std::nullopt,
                                 keptNone(std::move(rescue))};
  }
  if (fresh.error) {
    debugPrint(u"Fresh DB read failed after recovery (continuing): "_s + describeException(fresh.error));
    co_return BootDatabaseResult{replacement,
                                 {},
                                 BootDatabaseOutcome::quarantinedUnverified,
                                 replacement->problemOf(fresh.error),
                                 keptNone(std::move(rescue))};
  }
  rescue = co_await restoreQueues(replacement, std::move(rescue));
  if (!rescue.messages.isEmpty() || !rescue.taskOps.isEmpty() || rescue.lostAny()) {
    debugPrint(
        u"Queues of the broken DB: %1 message(s) and %2 task change(s) kept, %3 and %4 lost%5"_s
            .arg(rescue.messages.size())
            .arg(rescue.taskOps.size())
            .arg(rescue.messagesLost)
            .arg(rescue.taskOpsLost)
            .arg(rescue.messagesUncounted || rescue.taskOpsUncounted ? u", more uncounted"_s : QString()));
  }
  co_return BootDatabaseResult{replacement, fresh.values, BootDatabaseOutcome::quarantined, std::nullopt,
                               std::move(rescue)};
}

}  // namespace halvoren
