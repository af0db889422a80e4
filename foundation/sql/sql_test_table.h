// Test support: a small hand-declared table ("notes") for the SQL layer's own tests, shaped like the
// generated tables of the app: an integer row-id key, a required text, a nullable text and a boolean with a
// default.
#pragma once

#include "foundation/sql/column_value.h"
#include "foundation/sql/sql_record_schema.h"
#include "foundation/sql/sql_table_of.h"

#include <optional>

namespace halvoren::foundation::testing {

struct NoteRow {
  qint64 id = 0;
  QString title;
  std::optional<QString> body;
  bool pinned = false;
  bool operator==(const NoteRow&) const = default;
};

struct NoteCompanion {
  ColumnValue<qint64> id;
  ColumnValue<QString> title;
  ColumnValue<QString> body;
  ColumnValue<bool> pinned;
};

inline const SqlTableDef& notesDef() {
  static const SqlTableDef def(
      QStringLiteral("notes"),
      {SqlColumnDef{.name = QStringLiteral("id"), .field = QStringLiteral("id"), .type = SqlType::integer},
       SqlColumnDef{.name = QStringLiteral("title"), .field = QStringLiteral("title")},
       SqlColumnDef{.name = QStringLiteral("body"), .field = QStringLiteral("body"), .nullable = true},
       SqlColumnDef{.name = QStringLiteral("pinned"),
                    .field = QStringLiteral("pinned"),
                    .type = SqlType::integer,
                    .boolean = true,
                    .defaultLiteral = QStringLiteral("0")}},
      {QStringLiteral("id")});
  return def;
}

class Notes : public SqlTableOf<NoteRow, NoteCompanion> {
 public:
  Notes() : SqlTableOf(schema(), std::nullopt) {}

  static const SqlRecordSchema& schema() {
    static const SqlRecordSchema s(
        notesDef(), QStringLiteral("NoteRow"), QStringLiteral("NoteCompanion"),
        {sqlRowField<&NoteRow::id>(), sqlRowField<&NoteRow::title>(), sqlRowField<&NoteRow::body>(),
         sqlRowField<&NoteRow::pinned>()},
        {sqlCompanionField<&NoteCompanion::id>(), sqlCompanionField<&NoteCompanion::title>(),
         sqlCompanionField<&NoteCompanion::body>(), sqlCompanionField<&NoteCompanion::pinned>()});
    return s;
  }
};

}  // namespace halvoren::foundation::testing
