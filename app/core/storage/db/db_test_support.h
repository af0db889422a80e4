// Test support for the local database's tests: a database in a temporary directory, and direct looks at its
// file through a plain connection (catalogue, columns, stored version).
#pragma once

#include "app/core/storage/db/app_database.h"

#include "foundation/sql/sql_connection.h"
#include "foundation/testing/run_async.h"
#include "foundation/testing/settle_ui.h"

#include <QtCore/QDir>
#include <QtCore/QMap>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace halvoren::foundation {
class FakeClock;
}  // namespace halvoren::foundation

namespace halvoren::testing {

// Waits until `db` has nothing under way and the UI queues are empty: what the code under test started on the
// database's worker, and what it did with the answers, is done. Fails the test after 10 s of real time.
inline void settleDatabase(AppDatabase& db) {
  const bool idle = foundation::testing::spinUntil(
      [&] {
        foundation::testing::settleUi();
        return db.connection().isIdle();
      },
      std::chrono::seconds(10));
  EXPECT_TRUE(idle) << "the database still has work under way";
}

// settleUi(clock) and the database's work, until neither has anything left: what a step set in motion while
// the fake clock stands still, the database's thread included. Fails the test after 10 s of real time.
inline void settleDatabase(AppDatabase& db, foundation::FakeClock& clock) {
  const bool idle = foundation::testing::spinUntil(
      [&] {
        foundation::testing::settleUi(clock);
        return db.connection().isIdle();
      },
      std::chrono::seconds(10));
  EXPECT_TRUE(idle) << "the database still has work under way";
}

class DbTestBase : public ::testing::Test {
 protected:
  QString directory() const { return dir_.path() + QStringLiteral("/support"); }
  QString file() const { return directory() + QStringLiteral("/halvoren.sqlite"); }

  AppDatabaseOptions options() const {
    return {.supportDirectory = [d = directory()] { return d; }};
  }
  std::shared_ptr<AppDatabase> openDatabase(AppDatabaseOptions opts) {
    auto db = AppDatabase::atFile(std::move(opts));
    foundation::testing::runAsync(
        [&]() -> QCoro::Task<> { co_await db->run([](foundation::SqlConnection&) {}); });
    return db;
  }
  std::shared_ptr<AppDatabase> openDatabase() { return openDatabase(options()); }
  void closeDatabase(const std::shared_ptr<AppDatabase>& db) {
    foundation::testing::runAsync([&]() -> QCoro::Task<> { co_await db->close(); });
  }

  // A plain connection on the file, for arranging and inspecting it behind the database's back.
  std::unique_ptr<foundation::SqlConnection> raw() {
    QDir().mkpath(directory());
    auto c = std::make_unique<foundation::SqlConnection>();
    c->open(file());
    return c;
  }
  int storedVersion() { return raw()->userVersion(); }
  // name -> table of every table and index in the catalogue (automatic indexes left out).
  QMap<QString, QString> catalogue() {
    QMap<QString, QString> entries;
    for (const auto& row :
         raw()->select(QStringLiteral("SELECT name, tbl_name FROM sqlite_master WHERE type IN ('table', "
                                      "'index') AND name NOT LIKE 'sqlite_%'"))) {
      entries.insert(row.at(0).toText(), row.at(1).toText());
    }
    return entries;
  }
  QStringList columnsOf(const QString& table) {
    QStringList names;
    for (const auto& row : raw()->select(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table))) {
      names.append(row.value(QStringLiteral("name"))->toText());
    }
    return names;
  }

  QTemporaryDir dir_;
};

}  // namespace halvoren::testing
