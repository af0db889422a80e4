// ctest-label: realtime (the local database answers from its own thread)
#include "foundation/sql/database.h"

#include "foundation/async/microtask.h"
#include "foundation/async/when_all.h"
#include "foundation/sql/sql_error.h"
#include "foundation/sql/sql_test_table.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <atomic>
#include <future>
#include <stdexcept>

namespace halvoren::foundation {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::testing::runAsync;
using foundation::testing::spinUntil;
using testing::NoteCompanion;
using testing::Notes;

QCoro::Task<QString> fileIn(QString dir) { co_return dir + u"/test.sqlite"_s; }

QCoro::Task<QString> noDirectory() {
  throw Error(u"no support directory"_s);
  co_return QString();
}

class DatabaseTest : public ::testing::Test {
 protected:
  DatabaseOptions options() {
    return {.locateFile =
                [this] {
                  ++locates_;
                  return fileIn(dir_.path());
                },
            .onOpen =
                [this](SqlConnection& c) {
                  ++opens_;  // the test waits for the open before reading it
                  c.execute(testing::notesDef().createSql());
                  c.execute(u"CREATE TABLE IF NOT EXISTS other (x INTEGER)"_s);
                }};
  }

  static qint64 countNotes(SqlConnection& c) {
    return c.select(u"SELECT count(*) FROM notes"_s).first().at(0).toInt64();
  }

  // Lets every notification and re-run caused by earlier writes finish: the flush runs as a microtask and
  // queues its re-runs ahead of this no-op on the worker.
  static void settle(Database& db) {
    drainMicrotasks();
    runAsync([&]() -> QCoro::Task<> { co_await db.run([](SqlConnection&) {}); });
    drainMicrotasks();
  }

  QTemporaryDir dir_;
  int locates_ = 0;
  int opens_ = 0;
  Notes notes_;
};

TEST_F(DatabaseTest, TwoFirstStatementsShareOneOpen) {
  Database db(options());
  const auto counts = runAsync([&]() -> QCoro::Task<QList<qint64>> {
    std::vector<QCoro::Task<qint64>> both;
    both.push_back(db.run([](SqlConnection& c) { return countNotes(c); }));
    both.push_back(db.run([n = &notes_](SqlConnection& c) {
      c.insert(*n, NoteCompanion{.id = 1, .title = u"x"_s});
      return countNotes(c);
    }));
    co_return co_await whenAll(std::move(both));
  });
  EXPECT_EQ(counts, (QList<qint64>{0, 1}));
  EXPECT_EQ(locates_, 1);
  EXPECT_EQ(opens_, 1);
}

TEST_F(DatabaseTest, AFailedOpenIsRememberedAndErrorsKeepTheirType) {
  DatabaseOptions failing = options();
  failing.locateFile = [this] {
    ++locates_;
    return noDirectory();
  };
  Database broken(failing);
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_THROW(runAsync([&]() -> QCoro::Task<> { co_await broken.run([](SqlConnection&) {}); }), Error);
  }
  EXPECT_EQ(locates_, 1);

  Database db(options());
  try {
    runAsync([&]() -> QCoro::Task<> {
      co_await db.run([](SqlConnection& c) { c.execute(u"INSERT INTO nowhere VALUES (1)"_s); });
    });
    FAIL() << "expected an SqlError";
  } catch (const SqlError& e) {
    EXPECT_EQ(e.code(), SQLITE_ERROR);
    EXPECT_TRUE(e.message().contains(u"no such table"_s)) << e.what();
  }
  runAsync([&]() -> QCoro::Task<> { co_await db.close(); });
  EXPECT_THROW(runAsync([&]() -> QCoro::Task<> { co_await db.run([](SqlConnection&) {}); }), StateError);
}

TEST_F(DatabaseTest, AStatementIssuedWhileTheOpenRunsFollowsItOnTheWorkerWithoutThisThread) {
  Database db(options());
  std::promise<void> ran;
  std::future<void> ranOnWorker = ran.get_future();
  auto read = [&ran](SqlConnection& c) {
    const qint64 count = countNotes(c);
    ran.set_value();
    return count;
  };
  QCoro::Task<qint64> pending = db.run(read);
  // No event loop turns here: the statement can only run if it went to the worker behind the open.
  ASSERT_EQ(ranOnWorker.wait_for(10s), std::future_status::ready);
  EXPECT_EQ(runAsync([&]() -> QCoro::Task<qint64> { co_return co_await std::move(pending); }), 0);
  EXPECT_EQ(opens_, 1);
}

TEST_F(DatabaseTest, AStatementIssuedWhileTheOpenRunsGetsTheOpensOwnFailure) {
  DatabaseOptions failing = options();
  failing.onOpen = [](SqlConnection&) { throw StateError(u"schema set-up failed"_s); };
  for (const bool begunEarly : {false, true}) {
    Database db(failing);
    if (begunEarly) db.beginOpen();
    try {
      runAsync([&]() -> QCoro::Task<> { co_await db.run([](SqlConnection& c) { countNotes(c); }); });
      FAIL() << "expected the open's error, begun early: " << begunEarly;
    } catch (const StateError& e) {
      EXPECT_TRUE(e.message().contains(u"schema set-up failed"_s)) << e.what();
    }
    EXPECT_THROW(runAsync([&]() -> QCoro::Task<> { co_await db.run([](SqlConnection&) {}); }), StateError)
        << "a failed open is remembered, begun early: " << begunEarly;
  }
}

TEST_F(DatabaseTest, AnOpenBegunEarlyRunsOnTheWorkerByItselfAndServesTheFirstStatement) {
  std::promise<void> opened;
  std::future<void> openedOnWorker = opened.get_future();
  DatabaseOptions early = options();
  early.onOpen = [schema = early.onOpen, &opened](SqlConnection& c) {
    schema(c);
    opened.set_value();  // a second open would throw here
  };
  Database db(early);
  db.beginOpen();
  db.beginOpen();
  // No event loop turns here: the open reaches the worker at once.
  ASSERT_EQ(openedOnWorker.wait_for(10s), std::future_status::ready);
  EXPECT_EQ(runAsync([&]() -> QCoro::Task<qint64> {
              co_return co_await db.run([](SqlConnection& c) { return countNotes(c); });
            }),
            0);
  EXPECT_EQ(locates_, 1);
  EXPECT_EQ(opens_, 1);
}

TEST_F(DatabaseTest, StatementsStillWaitingWhenTheDatabaseGoesAreAnsweredInsteadOfWaitingForever) {
  auto db = std::make_unique<Database>(options());
  std::atomic<int> ran = 0;
  std::promise<void> bothRan;
  std::future<void> bothRanOnWorker = bothRan.get_future();
  auto write = [&ran, &bothRan, n = &notes_](SqlConnection& c) {
    const int id = ++ran;
    c.insert(*n, NoteCompanion{.id = id, .title = u"x"_s});
    if (id == 2) bothRan.set_value();
    return countNotes(c);
  };
  SharedFuture<qint64> first(db->run(write));
  SharedFuture<qint64> second(db->run(write));
  // No event loop turns here: both statements ran on the worker, but no answer has reached this thread.
  ASSERT_EQ(bothRanOnWorker.wait_for(10s), std::future_status::ready);
  db.reset();
  EXPECT_FALSE(first.isReady()) << "the waiters resume on a later turn, not inside the destructor";
  drainMicrotasks();
  ASSERT_TRUE(first.isReady());
  ASSERT_TRUE(second.isReady());
  // Both ran before the worker stopped: their own answers, not an error for work that was done.
  EXPECT_EQ(first.result(), 1);
  EXPECT_EQ(second.result(), 2);

  SqlConnection c;
  c.open(dir_.path() + u"/test.sqlite"_s);
  EXPECT_EQ(countNotes(c), 2) << "what ran stays written";
}

TEST_F(DatabaseTest, IsIdleOnlyOnceTheOpenAndEveryStatementHaveAnswered) {
  Database db(options());
  EXPECT_TRUE(db.isIdle()) << "nothing asked yet";
  auto count = [](SqlConnection& c) { return countNotes(c); };
  SharedFuture<qint64> first(db.run(count));
  EXPECT_FALSE(db.isIdle()) << "the open is under way";
  ASSERT_TRUE(spinUntil([&] { return first.isReady(); }, 10s));
  EXPECT_TRUE(db.isIdle());
  SharedFuture<qint64> second(db.run(count));
  EXPECT_FALSE(db.isIdle()) << "a statement is on the worker";
  ASSERT_TRUE(spinUntil([&] { return db.isIdle(); }, 10s));
  drainMicrotasks();
  EXPECT_TRUE(second.isReady()) << "idle comes with the answer";
}

TEST_F(DatabaseTest, AWatchRerunsOncePerCommittedTransactionOnItsTables) {
  Database db(options());
  QList<qint64> seen;
  bool done = false;
  Subscription sub = db.watch({u"notes"_s}, [](SqlConnection& c) {
                         return countNotes(c);
                       }).listen([&](const qint64& n) { seen.append(n); }, {}, [&] { done = true; });
  ASSERT_TRUE(spinUntil([&] { return seen.size() == 1; }, 10s));
  EXPECT_EQ(seen, QList<qint64>{0});

  auto write = [&](auto body) { runAsync([&]() -> QCoro::Task<> { co_await db.run(body); }); };
  write([n = &notes_](SqlConnection& c) {
    c.transaction([&] {
      c.insert(*n, NoteCompanion{.id = 1, .title = u"a"_s});
      c.insert(*n, NoteCompanion{.id = 2, .title = u"b"_s});
    });
  });
  settle(db);
  EXPECT_EQ(seen, (QList<qint64>{0, 2}));

  write([](SqlConnection& c) { c.execute(u"INSERT INTO other VALUES (1)"_s); });
  EXPECT_THROW(write([n = &notes_](SqlConnection& c) {
                 c.transaction([&] {
                   c.insert(*n, NoteCompanion{.id = 3, .title = u"c"_s});
                   throw std::runtime_error("rolled back");
                 });
               }),
               std::runtime_error);
  settle(db);
  EXPECT_EQ(seen, (QList<qint64>{0, 2}));

  runAsync([&]() -> QCoro::Task<> { co_await db.close(); });
  ASSERT_TRUE(spinUntil([&] { return done; }, 10s));
}

// A list on screen whose first read met a failed open (the file held by another program) shows its rows once
// Retry has opened the file, without waiting for a write to its table.
TEST_F(DatabaseTest, AWatchThatMetAFailedOpenRunsAgainWhenTheOpenIsRetried) {
  bool held = true;
  DatabaseOptions opts = options();
  opts.locateFile = [this, &held] {
    ++locates_;
    if (held) return noDirectory();
    return fileIn(dir_.path());
  };
  Database db(opts);
  QList<qint64> seen;
  int errors = 0;
  Subscription sub =
      db.watch({u"notes"_s}, [](SqlConnection& c) {
          return countNotes(c);
        }).listen([&](const qint64& n) { seen.append(n); }, [&](std::exception_ptr) { ++errors; });
  ASSERT_TRUE(spinUntil([&] { return errors == 1; }, 10s)) << "the watch never met the failed open";
  EXPECT_TRUE(seen.isEmpty());

  held = false;
  db.retryFailedOpen();
  EXPECT_TRUE(spinUntil([&] { return seen.size() == 1; }, 10s))
      << "after Retry opened the file, the watch that met the failed open stayed failed (" << errors
      << " error(s), " << seen.size() << " value(s))";
  EXPECT_EQ(seen, QList<qint64>{0});
  EXPECT_EQ(locates_, 2);
  runAsync([&]() -> QCoro::Task<> { co_await db.close(); });
}

}  // namespace
}  // namespace halvoren::foundation
