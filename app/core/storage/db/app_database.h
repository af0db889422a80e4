// AppDatabase: the client's one local database — the SQLite file "halvoren.sqlite" in the application support
// directory, schema version 27, reached through one connection on its own worker thread.
//
// Constructing it touches no file. The first statement (or beginOpen()) locates the file (creating the
// directory), opens it, checks the file's health within a small budget (damage found fails the open as
// SQLite's own damage does), creates a new file in full or runs the upgrade ladder in one transaction, runs
// the repair at open, sets the stored version to 27 and so proves the file can be written (a read-only
// folder, a full disk fail the open rather than the member's first send) — before any other statement runs. A failed open is
// remembered: every statement of this object fails with that error until retryFailedOpen() (the splash's
// Retry) lets the next one open the file afresh; boot recovery hands start-up a new object instead. A file stamped by a newer client (above 27) is used as it is: no upgrade, no
// repair, no new version.
//
//   auto db = AppDatabase::atFile();
//   auto rows = co_await db->run([kv = &db->appKv()](foundation::SqlConnection& c) { return
//   c.selectRows(*kv); }); db->createdSchemaObjects();     // what the repair created (read once the first
//   statement has finished)
//
// Data access objects reach the tables through the accessors here and run their statements through run()
// and watch() (see foundation::Database: a closure that owns captures is passed by name). The table classes
// are only declared here: a file that uses a table includes its header (app/core/storage/db/tables/<table>.h),
// so that a change to one table recompiles only its users. A header that only holds the database declares
// `class AppDatabase;` instead of including this one. A closure runs on
// the worker: capture descriptors by pointer and plain values. A data access object's closure captures a
// copy of the object (`dao = *this`), never `this`: a statement spawned and left to finish may outlive the
// object that issued it. The worker hands every job back to this thread to be released.
//
// UI thread only, apart from the table and index accessors, which closures may use on the worker. Start-up
// owns the object; it lives for the process unless boot recovery closes it.
#pragma once

#include "app/core/storage/db/app_database_options.h"
#include "app/core/storage/db/app_database_tables.h"
#include "app/core/storage/db/database_problem.h"
#include "app/core/storage/db/schema_report.h"
#include "app/core/storage/db/write_gate.h"

#include "foundation/sql/database.h"

#include "foundation/async/task.h"

#include <QtCore/QStringList>

#include <memory>

namespace halvoren {

class AppDatabase : public AppDatabaseTables {
 public:
  // The version tables.toml states for its tables, which a file's user_version records.
  static constexpr int schemaVersion = AppDatabaseTables::schemaVersion;
  static inline const QString fileName = QStringLiteral("halvoren.sqlite");

  static std::shared_ptr<AppDatabase> atFile(AppDatabaseOptions options = {});
  ~AppDatabase();

  // The support directory's path + "/halvoren.sqlite"; makes the directory private to the user (0700),
  // creating it when missing, and fails when the platform has none or it belongs to someone else.
  QCoro::Task<QString> databaseFile() const;
  // Why a statement of this database failed with `error`, judged with the folder the file lives in.
  DatabaseProblem problemOf(const std::exception_ptr& error) const;

  // Begins the open now instead of at the first statement (the client begins it before its application
  // exists). Its outcome is that of the first statement; calling it again does nothing.
  void beginOpen() { connection_.beginOpen(); }
  // After a failed open (the file locked by another program, the disk full), the next statement tries the
  // whole open again. Services keep this object, so a retry has to reopen it rather than replace it.
  void retryFailedOpen() { connection_.retryFailedOpen(); }

  foundation::Database& connection() { return connection_; }
  template <typename F>
  auto run(F&& f) {
    return connection_.run(std::forward<F>(f));
  }
  // Runs `write` as run() does while `ticket` holds, asked on the worker just before it runs; true when it
  // ran, false when the session it was taken in had ended and nothing was written. Every write of what the
  // server answered goes through here with the ticket taken before the request (see WriteGate).
  template <typename F>
  QCoro::Task<bool> runFor(const WriteTicket& ticket, const F& write) {
    auto job = [ticket, write](foundation::SqlConnection& c) {
      if (!ticket.holds()) return false;
      write(c);
      return true;
    };
    return connection_.run(job);
  }
  WriteGate& writeGate() { return writeGate_; }
  template <typename F>
  auto watch(QStringList tables, F&& query) {
    return connection_.watch(std::move(tables), std::forward<F>(query));
  }
  // Ends every watch, then closes the connection. Only boot recovery closes a database.
  QCoro::Task<> close() { return connection_.close(); }

  QStringList createdSchemaObjects() const { return report_->createdSchemaObjects(); }
  QStringList takenIndexNames() const { return report_->takenIndexNames(); }

  const AppDatabaseOptions& options() const { return options_; }

 private:
  explicit AppDatabase(AppDatabaseOptions options);
  static void openSchema(foundation::SqlConnection& c, SchemaReport& report,
                         std::chrono::milliseconds healthCheckBudget);

  AppDatabaseOptions options_;
  std::shared_ptr<SchemaReport> report_;
  foundation::Database connection_;
  WriteGate writeGate_;
};

}  // namespace halvoren
