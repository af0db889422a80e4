// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/storage/db/boot_recovery.h"

#include "app/core/storage/db/db_test_support.h"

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
  };
  for (const Case& tc : {Case{"busy: another instance is writing", 0}, Case{"locked", SQLITE_LOCKED},
                         Case{"disk full", SQLITE_FULL}, Case{"I/O error", SQLITE_IOERR_READ}}) {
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
    EXPECT_TRUE(result.values.isEmpty());
    EXPECT_EQ(filesInDirectory(), before);
    if (!holder) continue;
    holder.reset();  // the other instance finishes
    // The replacement tries the open again, and the data is all there.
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

}  // namespace
}  // namespace halvoren
