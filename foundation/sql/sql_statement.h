// SqlStatement: one prepared SQLite statement — bound parameters in, typed column reads out.
//
// SqlConnection prepares and caches them by SQL text; take one with SqlConnection::prepare and use it at
// once (the connection resets it after each use through its own methods):
//
//   auto& st = c.prepare(u"SELECT key, updated_at FROM app_kv WHERE key > ?"_s);
//   st.bindAll({SqlValue(u"settings."_s)});
//   while (st.step()) keys.append(st.columnText(0));
//   st.reset();
//
// Worker thread only, like the connection that made it. Bound values are copied (texts as UTF-8) and kept
// until reset().
#pragma once

#include "foundation/sql/sql_value.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QVarLengthArray>

struct sqlite3;
struct sqlite3_stmt;

namespace halvoren::foundation {

class SqlStatement {
 public:
  SqlStatement(sqlite3* db, sqlite3_stmt* statement, QString sql, QSet<QString> writtenTables);
  ~SqlStatement();
  SqlStatement(const SqlStatement&) = delete;
  SqlStatement& operator=(const SqlStatement&) = delete;

  const QString& sql() const { return sql_; }
  // The tables an INSERT, UPDATE or DELETE of this statement writes (lower case).
  const QSet<QString>& writtenTables() const { return writtenTables_; }
  bool isReadOnly() const;

  // Parameters are numbered from 1.
  void bind(int index, const SqlValue& value);
  template <typename Values>
  void bindAll(const Values& values) {
    int i = 1;
    for (const SqlValue& v : values) bind(i++, v);
  }

  // Advances to the next row: true while a row is available, false when the statement is done.
  // Throws SqlError on failure.
  bool step();
  // Ready for the next use: rewinds and clears the bound values.
  void reset();

  int columnCount() const;
  QString columnName(int i) const;
  SqlValue::Type columnType(int i) const;
  qint64 columnInt64(int i) const;
  double columnDouble(int i) const;
  QString columnText(int i) const;
  QByteArray columnBlob(int i) const;
  SqlValue columnValue(int i) const;

  quint64 lastUse = 0;     // for the connection's cache
  quint64 notedEpoch = 0;  // for the connection's write tracking

 private:
  sqlite3* db_;
  sqlite3_stmt* statement_;
  QString sql_;
  QSet<QString> writtenTables_;
  QVarLengthArray<QByteArray, 8> utf8_;  // bound texts, kept until reset()
};

}  // namespace halvoren::foundation
