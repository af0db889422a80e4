// SqlConnection: one SQLite connection, used only on its database's worker thread.
//
// Reached inside Database::run closures. Every value is a bound parameter; statements are prepared once and
// cached by their text. Writes go through table descriptors and companions (integrity check first);
// transactions are closures, nested ones savepoints, and a throw rolls back the level it leaves.
//
//   co_await db.run([kv = &db.appKv()](SqlConnection& c) {
//     c.transaction([&] {
//       c.insert(*kv, AppKvCompanion::insert(u"a"_s, u"1"_s, 5));
//       c.upsert(*kv, AppKvCompanion{.key = u"b"_s, .value = u"2"_s, .updatedAt = 6});
//     });
//     return c.selectRows(*kv, {u"key = ?"_s, {SqlValue(u"a"_s)}});
//   });
//
// The connection notes which tables each committed transaction wrote (for watched queries) and keeps
// diagnostic lines; the database hands both to the UI thread after each closure. Worker thread only.
#pragma once

#include "foundation/sql/insert_mode.h"
#include "foundation/sql/sql_expr.h"
#include "foundation/sql/sql_row.h"
#include "foundation/sql/sql_statement.h"
#include "foundation/sql/sql_table.h"
#include "foundation/sql/sql_upsert.h"
#include "foundation/sql/sql_write.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <chrono>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

struct sqlite3;

namespace halvoren::foundation {

class SqlConnection {
 public:
  // Another process of the same user may hold the file's lock for a moment (a second client being started, a
  // checkpoint): a statement waits this long for it before it fails with "database is locked".
  static constexpr int kBusyTimeoutMs = 5000;

  SqlConnection() = default;
  ~SqlConnection();
  SqlConnection(const SqlConnection&) = delete;
  SqlConnection& operator=(const SqlConnection&) = delete;

  enum class Access { readWrite, readOnly };
  // Opens (creating when missing) the file at `path`; throws SqlError. The file and its companions are
  // readable by the owner only (0600). No pragma is run: the file keeps SQLite's defaults. Read-only opens
  // only a file that exists and never writes to it or beside it (what is read out of a damaged file).
  void open(const QString& path, Access access = Access::readWrite);
  // Without `checkpoint`, SQLite leaves a write-ahead log and its index as they are instead of folding the
  // log into the file and deleting both — what a file that failed to open needs, so it can be moved aside
  // whole.
  void close(bool checkpoint = true);
  bool isOpen() const { return db_ != nullptr; }
  sqlite3* handle() const { return db_; }

  // Raw statements. `execute` returns the number of rows the statement changed.
  qint64 execute(const QString& sql, const QList<SqlValue>& params = {});
  qint64 execute(const SqlExpr& statement) { return execute(statement.sql, statement.params); }
  QList<SqlRow> select(const QString& sql, const QList<SqlValue>& params = {});
  QList<SqlRow> select(const SqlExpr& query) { return select(query.sql, query.params); }
  // Calls `onRow(statement)` per result row, for typed reads without building SqlRows.
  void forEachRow(const QString& sql, const QList<SqlValue>& params,
                  const std::function<void(const SqlStatement&)>& onRow);
  // The cached prepared statement of `sql` (see SqlStatement for its use).
  SqlStatement& prepare(const QString& sql);
  qint64 lastInsertRowId() const;

  // Table writes. insert and upsert return the row id of the row written.
  template <typename Table, typename Record>
  qint64 insert(const Table& table, const Record& record, InsertMode mode = InsertMode::plain) {
    return insertWrite(table.def(), table.toWrite(record, true), mode, nullptr);
  }
  template <typename Table>
  qint64 upsert(const Table& table, const typename Table::Companion& companion,
                const SqlUpsert& upsert = {}) {
    return insertWrite(table.def(), table.toWrite(companion, true), InsertMode::plain, &upsert);
  }
  // UPDATE of the present columns where `where` holds; returns the rows changed.
  template <typename Table, typename Record>
  qint64 update(const Table& table, const Record& record, const SqlExpr& where) {
    return updateWrite(table.def(), table.toWrite(record, false), where);
  }
  // DELETE where `where` holds (every row when empty); returns the rows deleted.
  qint64 deleteWhere(const SqlTable& table, const SqlExpr& where = {});
  // SELECT * … read through the table's reader. `orderBy` is code, never user text.
  template <typename Table>
  QList<typename Table::Row> selectRows(const Table& table, const SqlExpr& where = {},
                                        const QString& orderBy = {},
                                        std::optional<qint64> limit = std::nullopt) {
    QList<typename Table::Row> rows;
    for (const SqlRow& row : select(selectSql(table, where, orderBy, limit))) rows.append(table.readRow(row));
    return rows;
  }

  // Runs `body` in a transaction (a savepoint when nested) and returns its value. A throw rolls back this
  // level and propagates.
  template <typename F>
  auto transaction(F&& body) -> std::invoke_result_t<F&> {
    using R = std::invoke_result_t<F&>;
    beginLevel();
    try {
      if constexpr (std::is_void_v<R>) {
        std::invoke(body);
        commitLevel();
      } else {
        R result = std::invoke(body);
        commitLevel();
        return result;
      }
    } catch (...) {
      rollbackLevel();
      throw;
    }
  }
  bool inTransaction() const { return depth_ > 0; }

  int userVersion();
  void setUserVersion(int version);

  // SQLite's quick_check of the whole file, stopped once it has run for `budget`: a damage found inside a file
  // that opens (pages overwritten) is told before anything is written into it, and a big file never holds up
  // the start. A file SQLite cannot even read through reports its read error as the damage.
  struct HealthCheck {
    enum class Verdict { healthy, damaged, unfinished } verdict = Verdict::healthy;
    QString detail;  // SQLite's first finding when damaged
  };
  HealthCheck quickCheck(std::chrono::milliseconds budget);

  // A diagnostic line, printed on the UI thread once the current closure has finished.
  void debugPrint(const QString& line) { debugLines_.append(line); }

  // For the database: what the closures since the last call committed and printed.
  QSet<QString> takeCommittedTables();
  QStringList takeDebugLines();

 private:
  struct InsertKey {
    const void* table;
    quint64 mask;
    int mode;
    bool operator==(const InsertKey&) const = default;
  };
  friend size_t qHash(const InsertKey& key, size_t seed) {
    return qHashMulti(seed, key.table, key.mask, key.mode);
  }

  qint64 insertWrite(const SqlTableDef& table, const SqlWrite& write, InsertMode mode,
                     const SqlUpsert* upsert);
  qint64 updateWrite(const SqlTableDef& table, const SqlWrite& write, const SqlExpr& where);
  static SqlExpr selectSql(const SqlTable& table, const SqlExpr& where, const QString& orderBy,
                           std::optional<qint64> limit);
  // Steps `statement` to the end with `params` bound, notes its writes and resets it.
  template <typename Values>
  qint64 run(SqlStatement& statement, const Values& params);
  void noteStatementDone(SqlStatement& statement, qint64 changesBefore);
  void settleIfCommitted();
  void levelsChanged() { ++levelsEpoch_; }

  void beginLevel();
  void commitLevel();
  void rollbackLevel();

  static int authorize(void* self, int action, const char* a, const char* b, const char* c, const char* d);
  static void onRollback(void* self);
  [[noreturn]] void fail(const QString& what) const;

  sqlite3* db_ = nullptr;
  QHash<QString, std::shared_ptr<SqlStatement>> statements_;
  // The insert statements by table and present columns: the hot path of bulk writes skips building and
  // hashing SQL text. Shared with statements_, so an eviction there leaves these usable.
  QHash<InsertKey, std::shared_ptr<SqlStatement>> insertStatements_;
  quint64 useCounter_ = 0;
  QSet<QString>* collectingWrites_ = nullptr;  // set while preparing, filled by the authorizer

  int depth_ = 0;
  QList<QSet<QString>> levels_{QSet<QString>()};  // [0]: the SQLite transaction; one more per open level
  quint64 levelsEpoch_ = 1;  // changes whenever the innermost level's set is replaced or emptied
  QSet<QString> committed_;
  QStringList debugLines_;
};

}  // namespace halvoren::foundation
