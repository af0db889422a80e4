// SqlColumnDef: the declaration of one column — the single source for its CREATE text, for the integrity
// check of writes and for reading it back.
//
//   SqlColumnDef{.name = u"is_favorite"_s, .field = u"isFavorite"_s, .type = SqlType::integer,
//                .boolean = true, .defaultLiteral = u"0"_s}
//   .definitionSql()   // "is_favorite" INTEGER NOT NULL DEFAULT 0 CHECK ("is_favorite" IN (0, 1))
//
// Immutable once built; safe to read from any thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren::foundation {

enum class SqlType { text, integer };

struct SqlColumnDef {
  QString name;   // SQL name, lower snake case
  QString field;  // the row and companion field, lower camel case
  SqlType type = SqlType::text;
  bool nullable = false;
  bool boolean = false;                   // INTEGER 0/1 under a CHECK constraint; reads as bool
  std::optional<QString> defaultLiteral;  // SQL literal text: 0, 'media', ''
  bool autoIncrement = false;             // "PRIMARY KEY AUTOINCREMENT" on an integer key
  bool unique = false;

  // The constraint text: "PRIMARY KEY AUTOINCREMENT", "UNIQUE", a boolean's CHECK, or empty.
  QString constraintSql() const;
  // Quoted name, type, NULL / NOT NULL, default, constraint: one entry of CREATE TABLE or ADD COLUMN.
  QString definitionSql() const;
};

// `"name"` with inner double quotes doubled.
QString quoteIdentifier(const QString& name);
// `'text'` with inner single quotes doubled (for declared defaults only; values are always bound).
QString quoteTextLiteral(const QString& text);

}  // namespace halvoren::foundation
