#include "foundation/sql/sql_statement.h"

#include "foundation/sql/sql_error.h"

#include <sqlite3.h>

namespace halvoren::foundation {

SqlStatement::SqlStatement(sqlite3* db, sqlite3_stmt* statement, QString sql, QSet<QString> writtenTables)
    : db_(db), statement_(statement), sql_(std::move(sql)), writtenTables_(std::move(writtenTables)) {}

SqlStatement::~SqlStatement() { sqlite3_finalize(statement_); }

bool SqlStatement::isReadOnly() const { return sqlite3_stmt_readonly(statement_) != 0; }

void SqlStatement::bind(int index, const SqlValue& value) {
  int rc = SQLITE_OK;
  switch (value.type()) {
    case SqlValue::Type::null:
      rc = sqlite3_bind_null(statement_, index);
      break;
    case SqlValue::Type::integer:
      rc = sqlite3_bind_int64(statement_, index, value.integer());
      break;
    case SqlValue::Type::real:
      rc = sqlite3_bind_double(statement_, index, value.toDouble());
      break;
    case SqlValue::Type::text: {
      // The file is UTF-8: converting here (Qt's converter is the faster one) spares SQLite a translation,
      // and the bytes stay put until reset().
      utf8_.append(value.text().toUtf8());
      const QByteArray& utf8 = utf8_.back();
      rc = sqlite3_bind_text(statement_, index, utf8.constData(), static_cast<int>(utf8.size()),
                             SQLITE_STATIC);
      break;
    }
    case SqlValue::Type::blob: {
      const QByteArray blob = value.toBlob();
      rc = sqlite3_bind_blob(statement_, index, blob.constData(), static_cast<int>(blob.size()),
                             SQLITE_TRANSIENT);
      break;
    }
  }
  if (rc != SQLITE_OK) {
    throw SqlError(QStringLiteral("Cannot bind parameter %1 of «%2»: %3")
                       .arg(index)
                       .arg(sql_, QString::fromUtf8(sqlite3_errmsg(db_))),
                   sqlite3_extended_errcode(db_));
  }
}

bool SqlStatement::step() {
  const int rc = sqlite3_step(statement_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  const int code = sqlite3_extended_errcode(db_);
  const QString message = QString::fromUtf8(sqlite3_errmsg(db_));
  reset();
  throw SqlError(QStringLiteral("%1 (code %2) while running «%3»").arg(message).arg(code).arg(sql_), code);
}

void SqlStatement::reset() {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
  utf8_.clear();
}

int SqlStatement::columnCount() const { return sqlite3_column_count(statement_); }

QString SqlStatement::columnName(int i) const {
  return QString::fromUtf8(sqlite3_column_name(statement_, i));
}

SqlValue::Type SqlStatement::columnType(int i) const {
  switch (sqlite3_column_type(statement_, i)) {
    case SQLITE_INTEGER:
      return SqlValue::Type::integer;
    case SQLITE_FLOAT:
      return SqlValue::Type::real;
    case SQLITE_TEXT:
      return SqlValue::Type::text;
    case SQLITE_BLOB:
      return SqlValue::Type::blob;
    default:
      return SqlValue::Type::null;
  }
}

qint64 SqlStatement::columnInt64(int i) const { return sqlite3_column_int64(statement_, i); }

double SqlStatement::columnDouble(int i) const { return sqlite3_column_double(statement_, i); }

QString SqlStatement::columnText(int i) const {
  const auto* data = static_cast<const char16_t*>(sqlite3_column_text16(statement_, i));
  if (!data) return {};
  return QString::fromUtf16(data, sqlite3_column_bytes16(statement_, i) / 2);
}

QByteArray SqlStatement::columnBlob(int i) const {
  const auto* data = static_cast<const char*>(sqlite3_column_blob(statement_, i));
  return QByteArray(data, sqlite3_column_bytes(statement_, i));
}

SqlValue SqlStatement::columnValue(int i) const {
  switch (columnType(i)) {
    case SqlValue::Type::null:
      return {};
    case SqlValue::Type::integer:
      return SqlValue(columnInt64(i));
    case SqlValue::Type::real:
      return SqlValue(columnDouble(i));
    case SqlValue::Type::text:
      return SqlValue(columnText(i));
    case SqlValue::Type::blob:
      return SqlValue(columnBlob(i));
  }
  return {};
}

}  // namespace halvoren::foundation
