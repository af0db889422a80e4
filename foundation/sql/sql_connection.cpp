#include "foundation/sql/sql_connection.h"

#include "foundation/sql/sql_error.h"

#include "foundation/files/private_files.h"

#include <QtCore/QFile>

#include <sqlite3.h>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace halvoren::foundation {

namespace {
constexpr int kStatementCacheSize = 200;

QString placeholders(int count) {
  QString text;
  text.reserve(count * 3);
  for (int i = 0; i < count; ++i) text += i ? QLatin1String(", ?") : QLatin1String("?");
  return text;
}

QString columnList(const SqlTableDef& table, quint64 mask, int* count) {
  QString text;
  *count = 0;
  const auto& columns = table.columns();
  for (int i = 0; i < columns.size(); ++i) {
    if (!(mask & (quint64(1) << i))) continue;
    if ((*count)++) text += QLatin1String(", ");
    text += quoteIdentifier(columns[i].name);
  }
  return text;
}
// A database holds the user's own data: its file is made 0600 before SQLite opens it, whatever the umask, and
// SQLite gives its journal, log and shared-memory index the mode of the database file. Files left by an
// earlier run with wider modes are narrowed too.
void prepareOwnerOnlyFiles(const QString& path) {
#ifdef Q_OS_UNIX
  if (path.isEmpty() || path.startsWith(u':') || path.startsWith(QLatin1String("file:"))) return;
  const QByteArray native = QFile::encodeName(path);
  const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd >= 0) {
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0777) != 0600) ::fchmod(fd, 0600);
    ::close(fd);
  }
  for (const char* suffix : {"-journal", "-wal", "-shm"}) makeFilePrivate(path + QLatin1String(suffix));
#else
  Q_UNUSED(path);
#endif
}
}  // namespace

SqlConnection::~SqlConnection() { close(); }

void SqlConnection::open(const QString& path, Access access) {
  close();
  const bool readOnly = access == Access::readOnly;
  if (!readOnly) prepareOwnerOnlyFiles(path);
  sqlite3* db = nullptr;
  const int flags =
      (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) | SQLITE_OPEN_NOMUTEX;
  const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    const QString message =
        db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    const int code = db ? sqlite3_extended_errcode(db) : rc;
    sqlite3_close_v2(db);
    throw SqlError(
        QStringLiteral("Cannot open the database file %1: %2 (code %3)").arg(path, message).arg(code), code);
  }
  db_ = db;
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  sqlite3_set_authorizer(db_, &SqlConnection::authorize, this);
  sqlite3_rollback_hook(db_, &SqlConnection::onRollback, this);
}

void SqlConnection::close(bool checkpoint) {
  if (!db_) return;
  if (!checkpoint) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  insertStatements_.clear();
  statements_.clear();  // finalizes
  sqlite3_close_v2(db_);
  db_ = nullptr;
  depth_ = 0;
  levels_ = {QSet<QString>()};
  levelsChanged();
}

void SqlConnection::fail(const QString& what) const {
  const int code = db_ ? sqlite3_extended_errcode(db_) : SQLITE_MISUSE;
  const QString message =
      db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("the connection is closed");
  throw SqlError(QStringLiteral("%1: %2 (code %3)").arg(what, message).arg(code), code);
}

int SqlConnection::authorize(void* self, int action, const char* a, const char*, const char*, const char*) {
  auto* connection = static_cast<SqlConnection*>(self);
  if (connection->collectingWrites_ && a &&
      (action == SQLITE_INSERT || action == SQLITE_UPDATE || action == SQLITE_DELETE)) {
    const QString table = QString::fromUtf8(a).toLower();
    if (!table.startsWith(QLatin1String("sqlite_"))) connection->collectingWrites_->insert(table);
  }
  return SQLITE_OK;
}

void SqlConnection::onRollback(void* self) {
  // The whole SQLite transaction is gone, whatever level the layer thinks it is at.
  auto* connection = static_cast<SqlConnection*>(self);
  for (auto& level : connection->levels_) level.clear();
  connection->levelsChanged();
}

SqlStatement& SqlConnection::prepare(const QString& sql) {
  if (!db_) fail(QStringLiteral("Cannot prepare «%1»").arg(sql));
  if (auto it = statements_.find(sql); it != statements_.end()) {
    (*it)->lastUse = ++useCounter_;
    return **it;
  }
  if (statements_.size() >= kStatementCacheSize) {
    auto oldest = statements_.begin();
    for (auto it = statements_.begin(); it != statements_.end(); ++it) {
      if ((*it)->lastUse < (*oldest)->lastUse) oldest = it;
    }
    statements_.erase(oldest);
  }
  const QByteArray utf8 = sql.toUtf8();
  sqlite3_stmt* raw = nullptr;
  const char* tail = nullptr;
  QSet<QString> writes;
  collectingWrites_ = &writes;
  const int rc = sqlite3_prepare_v3(db_, utf8.constData(), static_cast<int>(utf8.size()),
                                    SQLITE_PREPARE_PERSISTENT, &raw, &tail);
  collectingWrites_ = nullptr;
  if (rc != SQLITE_OK) fail(QStringLiteral("Cannot prepare «%1»").arg(sql));
  if (!raw) throw SqlError(QStringLiteral("No statement in «%1»").arg(sql), SQLITE_MISUSE);
  if (tail && QByteArray(tail).trimmed().size() > 0) {
    sqlite3_finalize(raw);
    throw SqlError(QStringLiteral("More than one statement in «%1»").arg(sql), SQLITE_MISUSE);
  }
  auto statement = std::make_shared<SqlStatement>(db_, raw, sql, std::move(writes));
  statement->lastUse = ++useCounter_;
  return *statements_.insert(sql, std::move(statement)).value();
}

template <typename Values>
qint64 SqlConnection::run(SqlStatement& statement, const Values& params) {
  const qint64 before = sqlite3_total_changes64(db_);
  try {
    statement.bindAll(params);
    while (statement.step()) {
    }
  } catch (...) {
    statement.reset();
    throw;
  }
  statement.reset();
  noteStatementDone(statement, before);
  return sqlite3_total_changes64(db_) == before ? 0 : sqlite3_changes64(db_);
}

void SqlConnection::noteStatementDone(SqlStatement& statement, qint64 changesBefore) {
  // A statement repeated within one level (a bulk insert) adds its tables once.
  if (!statement.writtenTables().isEmpty() && statement.notedEpoch != levelsEpoch_ &&
      sqlite3_total_changes64(db_) != changesBefore) {
    levels_.last().unite(statement.writtenTables());
    statement.notedEpoch = levelsEpoch_;
  }
  settleIfCommitted();
}

void SqlConnection::settleIfCommitted() {
  if (sqlite3_get_autocommit(db_) && depth_ == 0 && !levels_.first().isEmpty()) {
    committed_.unite(levels_.first());
    levels_.first().clear();
    levelsChanged();
  }
}

qint64 SqlConnection::execute(const QString& sql, const QList<SqlValue>& params) {
  auto& statement = prepare(sql);
  return run(statement, params);
}

QList<SqlRow> SqlConnection::select(const QString& sql, const QList<SqlValue>& params) {
  QList<SqlRow> rows;
  std::shared_ptr<const SqlRow::Columns> columns;
  forEachRow(sql, params, [&](const SqlStatement& st) {
    const int count = st.columnCount();
    if (!columns) {
      QStringList names;
      for (int i = 0; i < count; ++i) names.append(st.columnName(i));
      columns = SqlRow::makeColumns(std::move(names));
    }
    QList<SqlValue> values;
    values.reserve(count);
    for (int i = 0; i < count; ++i) values.append(st.columnValue(i));
    rows.append(SqlRow(columns, std::move(values)));
  });
  return rows;
}

void SqlConnection::forEachRow(const QString& sql, const QList<SqlValue>& params,
                               const std::function<void(const SqlStatement&)>& onRow) {
  auto& statement = prepare(sql);
  const qint64 before = sqlite3_total_changes64(db_);
  try {
    statement.bindAll(params);
    while (statement.step()) onRow(statement);
  } catch (...) {
    statement.reset();
    throw;
  }
  statement.reset();
  noteStatementDone(statement, before);
}

qint64 SqlConnection::lastInsertRowId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

qint64 SqlConnection::insertWrite(const SqlTableDef& table, const SqlWrite& write, InsertMode mode,
                                  const SqlUpsert* upsert) {
  if (!upsert) {
    const InsertKey key{&table, write.mask, static_cast<int>(mode)};
    auto it = insertStatements_.constFind(key);
    if (it == insertStatements_.constEnd()) {
      int count = 0;
      const QString columns = columnList(table, write.mask, &count);
      QString text = mode == InsertMode::orReplace  ? QStringLiteral("INSERT OR REPLACE INTO ")
                     : mode == InsertMode::orIgnore ? QStringLiteral("INSERT OR IGNORE INTO ")
                                                    : QStringLiteral("INSERT INTO ");
      text += quoteIdentifier(table.name());
      text += count ? QLatin1String(" (") + columns + QLatin1String(") VALUES (") + placeholders(count) +
                          QLatin1Char(')')
                    : QStringLiteral(" DEFAULT VALUES");
      prepare(text);
      it = insertStatements_.insert(key, statements_.value(text));
    } else {
      (*it)->lastUse = ++useCounter_;
    }
    run(**it, write.values);
    return sqlite3_last_insert_rowid(db_);
  }

  int count = 0;
  const QString columns = columnList(table, write.mask, &count);
  const QStringList target = upsert->target.isEmpty() ? table.primaryKey() : upsert->target;
  QStringList quotedTarget;
  for (const QString& column : target) quotedTarget.append(quoteIdentifier(column));
  QStringList assignments;
  const auto& defs = table.columns();
  for (int i = 0; i < defs.size(); ++i) {
    if (!(write.mask & (quint64(1) << i)) || target.contains(defs[i].name)) continue;
    const QString name = quoteIdentifier(defs[i].name);
    assignments.append(name + QLatin1String(" = excluded.") + name);
  }
  QString sql = QLatin1String("INSERT INTO ") + quoteIdentifier(table.name()) + QLatin1String(" (") +
                columns + QLatin1String(") VALUES (") + placeholders(count) +
                QLatin1String(") ON CONFLICT (") + quotedTarget.join(QLatin1String(", ")) + QLatin1Char(')');
  if (assignments.isEmpty()) {
    sql += QLatin1String(" DO NOTHING");
  } else {
    sql += QLatin1String(" DO UPDATE SET ") + assignments.join(QLatin1String(", "));
    if (!upsert->where.isEmpty()) sql += QLatin1String(" WHERE ") + upsert->where.sql;
  }
  QList<SqlValue> params(write.values.begin(), write.values.end());
  if (!assignments.isEmpty()) params.append(upsert->where.params);
  run(prepare(sql), params);
  return sqlite3_last_insert_rowid(db_);
}

qint64 SqlConnection::updateWrite(const SqlTableDef& table, const SqlWrite& write, const SqlExpr& where) {
  if (write.mask == 0) return 0;  // nothing to change
  QString sql = QLatin1String("UPDATE ") + quoteIdentifier(table.name()) + QLatin1String(" SET ");
  const auto& columns = table.columns();
  int n = 0;
  for (int i = 0; i < columns.size(); ++i) {
    if (!(write.mask & (quint64(1) << i))) continue;
    if (n++) sql += QLatin1String(", ");
    sql += quoteIdentifier(columns[i].name) + QLatin1String(" = ?");
  }
  if (!where.isEmpty()) sql += QLatin1String(" WHERE ") + where.sql;
  QList<SqlValue> params(write.values.begin(), write.values.end());
  params.append(where.params);
  return run(prepare(sql), params);
}

qint64 SqlConnection::deleteWhere(const SqlTable& table, const SqlExpr& where) {
  QString sql = QLatin1String("DELETE FROM ") + quoteIdentifier(table.sqlName());
  if (!where.isEmpty()) sql += QLatin1String(" WHERE ") + where.sql;
  return run(prepare(sql), where.params);
}

SqlExpr SqlConnection::selectSql(const SqlTable& table, const SqlExpr& where, const QString& orderBy,
                                 std::optional<qint64> limit) {
  SqlExpr query(QLatin1String("SELECT * FROM ") + quoteIdentifier(table.sqlName()), where.params);
  if (!where.isEmpty()) query.sql += QLatin1String(" WHERE ") + where.sql;
  if (!orderBy.isEmpty()) query.sql += QLatin1String(" ORDER BY ") + orderBy;
  if (limit) {
    query.sql += QLatin1String(" LIMIT ?");
    query.params.append(SqlValue(*limit));
  }
  return query;
}

void SqlConnection::beginLevel() {
  execute(depth_ == 0 ? QStringLiteral("BEGIN") : QStringLiteral("SAVEPOINT tx_%1").arg(depth_));
  ++depth_;
  levels_.append(QSet<QString>());
  levelsChanged();
}

void SqlConnection::commitLevel() {
  execute(depth_ == 1 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE tx_%1").arg(depth_ - 1));
  --depth_;
  const QSet<QString> written = levels_.takeLast();
  levels_.last().unite(written);
  levelsChanged();
  settleIfCommitted();
}

void SqlConnection::rollbackLevel() {
  --depth_;
  levels_.removeLast();
  levelsChanged();
  try {
    if (depth_ == 0) {
      execute(QStringLiteral("ROLLBACK"));
    } else {
      execute(QStringLiteral("ROLLBACK TO tx_%1").arg(depth_));
      execute(QStringLiteral("RELEASE tx_%1").arg(depth_));
    }
  } catch (const SqlError&) {
    // SQLite may have rolled back on its own already (a full disk, an I/O error); the original error is what
    // the caller needs to see.
  }
  settleIfCommitted();
}

int SqlConnection::userVersion() {
  const auto rows = select(QStringLiteral("PRAGMA user_version"));
  return rows.isEmpty() ? 0 : static_cast<int>(rows.first().at(0).toInt64());
}

void SqlConnection::setUserVersion(int version) {
  // A pragma takes no parameters; the version is an integer of ours, never outside text.
  execute(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

SqlConnection::HealthCheck SqlConnection::quickCheck(std::chrono::milliseconds budget) {
  using Verdict = HealthCheck::Verdict;
  if (!db_) fail(QStringLiteral("Cannot check the file"));
  const auto deadline = std::chrono::steady_clock::now() + budget;
  // Asked every hundred steps of the check; a non-zero answer interrupts it.
  auto overBudget = [](void* limit) -> int {
    return std::chrono::steady_clock::now() >= *static_cast<std::chrono::steady_clock::time_point*>(limit);
  };
  auto deadlineCopy = deadline;
  sqlite3_progress_handler(db_, 100, overBudget, &deadlineCopy);
  HealthCheck check;
  try {
    // quick_check(1): the first finding is enough to know the file is damaged.
    const auto rows = select(QStringLiteral("PRAGMA quick_check(1)"));
    const QString first = rows.isEmpty() ? QString() : rows.first().at(0).toText();
    if (first != QLatin1String("ok")) check = {Verdict::damaged, first};
  } catch (const SqlError& e) {
    sqlite3_progress_handler(db_, 0, nullptr, nullptr);
    if (e.code() == SQLITE_INTERRUPT) return {Verdict::unfinished, {}};
    if (e.isDamagedFile()) return {Verdict::damaged, e.message()};
    throw;
  }
  sqlite3_progress_handler(db_, 0, nullptr, nullptr);
  return check;
}

QSet<QString> SqlConnection::takeCommittedTables() { return std::exchange(committed_, {}); }

QStringList SqlConnection::takeDebugLines() { return std::exchange(debugLines_, {}); }

}  // namespace halvoren::foundation
