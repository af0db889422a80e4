// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/storage/db/boot_recovery.h"

#include "app/core/storage/db/db_test_support.h"
#include "app/core/storage/db/tables/app_outbox_messages.h"
#include "app/core/storage/db/tables/app_task_ops.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/fake_clock.h"
#include "foundation/sql/sql_error.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <sqlite3.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::FakeClock;
using foundation::SqlConnection;
using foundation::testing::runAsync;

const QSet<QString> kBootKeys = {u"settings.locale"_s,        u"settings.theme_mode"_s,
                                 u"settings.font_scale"_s,    u"settings.chat_bg_kind"_s,
                                 u"settings.chat_bg_color"_s, u"settings.chat_bg_image"_s};

class BootRecoveryTest : public testing::DbTestBase {
 protected:
  // Deadlines run on the fake clock, which nobody advances here: these reads finish on the worker first.
  BootDatabaseResult bootRead(std::shared_ptr<AppDatabase> db, QSet<QString> keys = kBootKeys) {
    return runAsync([&, db, keys]() -> QCoro::Task<BootDatabaseResult> {
      co_return co_await readBootKvWithRecovery(clock_, db, keys);
    });
  }
  void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(directory());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QStringList filesInDirectory() { return QDir(directory()).entryList(QDir::Files, QDir::Name); }
  QString quarantineName() const { return file() + u".corrupt-"_s + QString::number(clock_.nowMs()); }

  // Five queued messages and two queued task changes of user 7, then a cache big enough to span a few
  // hundred pages; the leaf pages of that cache, which a case overwrites.
  QList<qint64> writeQueuesAndCache() {
    auto db = openDatabase();
    auto fill = [outbox = &db->appOutboxMessages(), ops = &db->appTaskOps()](SqlConnection& c) {
      c.transaction([&] {
        for (int i = 1; i <= 5; ++i)
          c.upsert(*outbox, AppOutboxMessagesCompanion::insert(u"m%1"_s.arg(i), 2, i, u"{\"n\":%1}"_s.arg(i),
                                                               {.ownerUserId = u"7"_s}));
        for (int i = 1; i <= 2; ++i) {
          auto op = AppTaskOpsCompanion::insert(u"op%1"_s.arg(i), u"ws"_s, u"t%1"_s.arg(i), u"update"_s,
                                                u"{}"_s, i);
          op.ownerUserId = u"7"_s;
          c.insert(*ops, op);
        }
        c.execute(u"CREATE TABLE cached_filler (n INTEGER PRIMARY KEY, body TEXT)"_s);
        for (int n = 0; n < 600; ++n)
          c.execute(u"INSERT INTO cached_filler VALUES (?, ?)"_s, {n, QString(900, u'c')});
      });
    };
    runAsync([&]() -> QCoro::Task<> { co_await db->run(fill); });
    closeDatabase(db);
    QList<qint64> leaves;
    for (
        const auto& row : raw()->select(
            u"SELECT pageno FROM dbstat WHERE name = 'cached_filler' AND pagetype = 'leaf' ORDER BY pageno"_s))
      leaves.append(row.at(0).toInt64());
    return leaves;
  }
  void overwritePages(const QList<qint64>& pages) {
    QFile f(file());
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    for (const qint64 page : pages) {
      f.seek((page - 1) * 4096);
      f.write(QByteArray(4096, '\x5a'));
    }
  }

  FakeClock clock_;
};

TEST_F(BootRecoveryTest, AHealthyFileYieldsTheStoredKeys) {
  closeDatabase(openDatabase());
  raw()->execute(
      u"INSERT INTO app_kv VALUES ('settings.locale', 'ru', 1), ('settings.font_scale', '1.2', 1),"
      u" ('other.key', 'x', 1)"_s);
  auto db = AppDatabase::atFile(options());
  const auto result = bootRead(db);
  EXPECT_EQ(result.outcome, BootDatabaseOutcome::ok);
  EXPECT_EQ(result.database, db);
  EXPECT_EQ(result.values,
            (QMap<QString, QString>{{u"settings.locale"_s, u"ru"_s}, {u"settings.font_scale"_s, u"1.2"_s}}));
}

TEST_F(BootRecoveryTest, AnEmptyKeySetDoesNotOpenTheFile) {
  const auto result = bootRead(AppDatabase::atFile(options()), {});
  EXPECT_EQ(result.outcome, BootDatabaseOutcome::ok);
  EXPECT_TRUE(result.values.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(file()));
}

TEST_F(BootRecoveryTest, ASlowOpenLeavesEverythingInPlace) {
  closeDatabase(openDatabase());
  AppDatabaseOptions slow = options();
  slow.clock = &clock_;
  slow.faults.openDelay = 60s;
  auto db = AppDatabase::atFile(slow);
  const QStringList before = filesInDirectory();

  foundation::DebugPrintCapture printed;
  const auto result = runAsync(clock_, [&]() -> QCoro::Task<BootDatabaseResult> {
    co_return co_await readBootKvWithRecovery(clock_, db, kBootKeys);
  });
  EXPECT_EQ(result.outcome, BootDatabaseOutcome::slow);
  EXPECT_EQ(result.database, db);
  EXPECT_TRUE(result.values.isEmpty());
  EXPECT_EQ(filesInDirectory(), before);
  ASSERT_FALSE(printed.lines().isEmpty());
  EXPECT_TRUE(printed.lines().first().startsWith(u"Boot KV read exceeded its deadline ("_s));

  clock_.advance(60s);  // the open goes on, and later statements run on the same object
  const auto rows = runAsync([&]() -> QCoro::Task<qint64> {
    co_return co_await db->run(
        [](SqlConnection& c) { return c.select(u"SELECT count(*) FROM app_kv"_s)[0].at(0).toInt64(); });
  });
  EXPECT_EQ(rows, 0);
  // The boot read that stopped waiting is still queued behind the open; it finishes before the test does.
  testing::settleDatabase(*db);
}

TEST_F(BootRecoveryTest, AFileThatIsNotADatabaseIsMovedAsideWithItsCompanions) {
  writeFile(file(), QByteArray(4096, 'x'));
  writeFile(file() + u"-wal"_s, "wal");
  writeFile(file() + u"-shm"_s, "shm");

  foundation::DebugPrintCapture printed;
  auto broken = AppDatabase::atFile(options());
  const auto result = bootRead(broken);

  EXPECT_EQ(result.outcome, BootDatabaseOutcome::quarantined);
  EXPECT_NE(result.database, broken);
  EXPECT_TRUE(result.values.isEmpty());
  const QString moved = QFileInfo(quarantineName()).fileName();
  EXPECT_EQ(filesInDirectory(),
            (QStringList{u"halvoren.sqlite"_s, moved, moved + u"-shm"_s, moved + u"-wal"_s}));
  QFile wal(quarantineName() + u"-wal"_s);
  ASSERT_TRUE(wal.open(QIODevice::ReadOnly));
  EXPECT_EQ(wal.readAll(), QByteArray("wal"));
  EXPECT_EQ(storedVersion(), 27);  // the replacement made a new file
  ASSERT_FALSE(printed.lines().isEmpty());
  EXPECT_TRUE(printed.lines().first().startsWith(u"Boot KV read failed, recovering the local DB: "_s));
}

TEST_F(BootRecoveryTest, ADamagedFileThatCannotBeMovedGivesAnUnverifiedReplacement) {
  writeFile(file(), QByteArray(4096, 'x'));
  QDir().mkpath(quarantineName() + u"/occupied"_s);  // the new name is taken: the rename fails

  foundation::DebugPrintCapture printed;
  const auto result = bootRead(AppDatabase::atFile(options()));
  EXPECT_EQ(result.outcome, BootDatabaseOutcome::quarantinedUnverified);
  EXPECT_TRUE(result.values.isEmpty());
  EXPECT_TRUE(printed.lines().filter(u"Quarantining the broken DB failed (continuing): "_s).size() == 1)
      << printed.lines().join(u"\n"_s).toStdString();
  EXPECT_TRUE(printed.lines().filter(u"Fresh DB read failed after recovery (continuing): "_s).size() == 1);
}

TEST_F(BootRecoveryTest, AFileThatIsNotDamagedIsNeverQuarantined) {
  closeDatabase(openDatabase());
  raw()->execute(u"INSERT INTO app_kv VALUES ('settings.locale', 'ru', 1)"_s);
  const QStringList before = filesInDirectory();
  struct Case {
    const char* name;
    int injected;  // 0: a real exclusive lock held by another connection
    DatabaseProblem problem;
  };
  for (const Case& tc : {Case{"busy: another instance is writing", 0, DatabaseProblem::heldByAnother},
                         Case{"locked", SQLITE_LOCKED, DatabaseProblem::heldByAnother},
                         Case{"disk full", SQLITE_FULL, DatabaseProblem::diskFull},
                         Case{"a read-only file", SQLITE_READONLY, DatabaseProblem::folderReadOnly},
                         Case{"I/O error", SQLITE_IOERR_READ, DatabaseProblem::unknown}}) {
    SCOPED_TRACE(tc.name);
    AppDatabaseOptions opts = options();
    std::unique_ptr<SqlConnection> holder;
    if (tc.injected) {
      opts.faults.openFailure = std::make_exception_ptr(foundation::SqlError(u"injected"_s, tc.injected));
    } else {
      holder = raw();
      holder->execute(u"BEGIN EXCLUSIVE"_s);
    }
    const auto result = bootRead(AppDatabase::atFile(opts));
    EXPECT_EQ(result.outcome, BootDatabaseOutcome::unavailable);
    EXPECT_EQ(result.problem, tc.problem)
        << (result.problem ? toString(*result.problem).toStdString() : "none");
    EXPECT_TRUE(result.values.isEmpty());
    EXPECT_EQ(filesInDirectory(), before);
    if (!holder) continue;
    holder.reset();  // the other instance finishes
    // Retry opens the same object again, and the data is all there.
    result.database->retryFailedOpen();
    const auto value = runAsync([db = result.database]() -> QCoro::Task<QString> {
      auto read = [](SqlConnection& c) { return c.select(u"SELECT value FROM app_kv"_s)[0].at(0).toText(); };
      co_return co_await db->run(read);
    });
    EXPECT_EQ(value, u"ru"_s);
  }
}

TEST_F(BootRecoveryTest, QuarantineMovesNothingWithoutTheDatabaseFile) {
  writeFile(file() + u"-wal"_s, "wal");
  quarantineDatabaseFile(file(), 42);
  EXPECT_EQ(filesInDirectory(), QStringList{u"halvoren.sqlite-wal"_s});

  writeFile(file(), "db");
  writeFile(file() + u"-journal"_s, "journal");
  quarantineDatabaseFile(file(), 42);
  EXPECT_EQ(filesInDirectory(),
            (QStringList{u"halvoren.sqlite.corrupt-42"_s, u"halvoren.sqlite.corrupt-42-journal"_s,
                         u"halvoren.sqlite.corrupt-42-wal"_s}));
}

// A file set aside is the member's only copy of what the damaged file held: no start deletes one, however
// old, neither a start that reads its file nor one that sets another file aside.
TEST_F(BootRecoveryTest, NoStartDeletesAFileSetAsideHoweverOld) {
  constexpr qint64 kDay = 24LL * 60 * 60 * 1000;
  QStringList setAside;
  for (qint64 days : {400, 4, 2}) {
    const QString name = u"halvoren.sqlite.corrupt-"_s + QString::number(clock_.nowMs() - days * kDay);
    setAside += {name, name + u"-wal"_s, name + u"-journal"_s};
  }
  for (const QString& name : setAside) writeFile(directory() + u"/"_s + name, "x");

  closeDatabase(openDatabase());
  EXPECT_EQ(bootRead(AppDatabase::atFile(options())).outcome, BootDatabaseOutcome::ok);
  writeFile(file(), QByteArray(4096, 'x'));
  EXPECT_EQ(bootRead(AppDatabase::atFile(options())).outcome, BootDatabaseOutcome::quarantined);

  const QStringList left = QDir(directory()).entryList(QDir::Files, QDir::Name);
  for (const QString& name : setAside)
    EXPECT_TRUE(left.contains(name)) << "a start deleted the file set aside as " << name.toStdString();
}

// Three pages overwritten inside a file that still opens: the open's check finds it before anything is
// written, the file is set aside, and the queued work it still holds goes into the replacement with its
// local ids (the keys it is sent with), so it is sent once and nothing is said lost.
TEST_F(BootRecoveryTest, QueuedWorkOfAFileDamagedInsideIsKeptInTheReplacement) {
  const QList<qint64> leaves = writeQueuesAndCache();
  ASSERT_GE(leaves.size(), 30);
  overwritePages({leaves[10], leaves[11], leaves[20]});

  const auto result = bootRead(AppDatabase::atFile(options()));
  ASSERT_EQ(result.outcome, BootDatabaseOutcome::quarantined)
      << "the damage inside the file went unnoticed: " << toString(result.outcome).toStdString();
  EXPECT_FALSE(result.rescue.lostAny());
  QStringList kept;
  auto read = [](SqlConnection& c) {
    QStringList ids;
    for (const auto& row :
         c.select(u"SELECT local_id, owner_user_id FROM outbox_messages ORDER BY local_id"_s))
      ids.append(row.at(0).toText() + u"/"_s + row.at(1).toText());
    for (const auto& row : c.select(u"SELECT op_id FROM task_ops ORDER BY op_id"_s))
      ids.append(row.at(0).toText());
    return ids;
  };
  kept = runAsync([&]() -> QCoro::Task<QStringList> { co_return co_await result.database->run(read); });
  EXPECT_EQ(kept, (QStringList{u"m1/7"_s, u"m2/7"_s, u"m3/7"_s, u"m4/7"_s, u"m5/7"_s, u"op1"_s, u"op2"_s}));
}

// A file whose queue's own page is overwritten keeps nothing of that page, and says it does not know how
// much: the member is told that unsent work may have been lost rather than nothing.
TEST_F(BootRecoveryTest, AQueueWhosePagesAreDamagedIsToldAsLostNotKeptSilently) {
  writeQueuesAndCache();
  QList<qint64> outboxPages;
  for (const auto& row : raw()->select(u"SELECT pageno FROM dbstat WHERE name = 'outbox_messages'"_s))
    outboxPages.append(row.at(0).toInt64());
  ASSERT_FALSE(outboxPages.isEmpty());
  overwritePages(outboxPages);

  const auto result = bootRead(AppDatabase::atFile(options()));
  ASSERT_EQ(result.outcome, BootDatabaseOutcome::quarantined);
  EXPECT_TRUE(result.rescue.messages.isEmpty());
  EXPECT_TRUE(result.rescue.messagesUncounted || result.rescue.messagesLost > 0)
      << "the damaged queue was taken as empty: nothing would be said";
  EXPECT_EQ(result.rescue.taskOps.size(), 2) << "the task changes' own pages are whole";
}

// The check of the whole file stops at its budget: a file too big to check in it opens unchecked rather
// than holding up the start.
TEST_F(BootRecoveryTest, TheOpensCheckStopsAtItsBudgetAndTheStartGoesOn) {
  const QList<qint64> leaves = writeQueuesAndCache();
  overwritePages({leaves[10], leaves[11], leaves[20]});
  AppDatabaseOptions opts = options();
  opts.healthCheckBudget = 0ms;
  foundation::DebugPrintCapture printed;
  const auto result = bootRead(AppDatabase::atFile(opts));
  EXPECT_EQ(result.outcome, BootDatabaseOutcome::ok);
  EXPECT_TRUE(printed.lines().join(u"\n"_s).contains(u"left unfinished"_s))
      << printed.lines().join(u"\n"_s).toStdString();
}

}  // namespace
}  // namespace halvoren
