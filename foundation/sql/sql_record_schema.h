// SqlRecordSchema: the generic behaviour of a table's row class and companion, driven by the table's column
// declarations and one accessor pair per field.
//
// Generated table code declares the row struct, the companion struct and a schema listing their fields in
// column order; everything else (reading a result row, column maps, JSON and text forms, hashing, the
// integrity check, the values to bind) is done here once for every table.
//
//   static const SqlRecordSchema schema(def(), u"AppKvEntry"_s, u"AppKvCompanion"_s,
//       {sqlRowField<&AppKvEntry::key>(), …}, {sqlCompanionField<&AppKvCompanion::key>(), …},
//       sqlCompanionField<&AppKvCompanion::rowid>());
//
// Immutable once built; safe to use from any thread.
#pragma once

#include "foundation/json/json.h"
#include "foundation/sql/column_value.h"
#include "foundation/sql/sql_column_map.h"
#include "foundation/sql/sql_row.h"
#include "foundation/sql/sql_table_def.h"
#include "foundation/sql/sql_write.h"

#include <optional>
#include <type_traits>

namespace halvoren::foundation {

class SqlRecordSchema {
 public:
  struct RowField {
    SqlValue (*get)(const void* row);               // NULL for an absent field
    void (*set)(void* row, const SqlValue& value);  // never given NULL
  };
  struct CompanionField {
    bool (*present)(const void* companion);
    SqlValue (*get)(const void* companion);  // NULL when absent or present empty
  };

  SqlRecordSchema(const SqlTableDef& def, QString rowClass, QString companionClass, QList<RowField> rowFields,
                  QList<CompanionField> companionFields, std::optional<CompanionField> rowid = std::nullopt);

  const SqlTableDef& def() const { return def_; }
  const QString& rowClass() const { return rowClass_; }
  const QString& companionClass() const { return companionClass_; }

  // Rows. readRow throws SqlReadError when a column that is not nullable is NULL or missing.
  void readRow(void* row, const SqlRow& source, const QString& prefix) const;
  SqlColumnMap rowColumnMap(const void* row) const;
  Json rowJson(const void* row) const;
  QString rowText(const void* row) const;
  size_t rowHash(const void* row, size_t seed) const;

  // Companions.
  SqlColumnMap companionColumnMap(const void* companion) const;
  QString companionText(const void* companion) const;

  // The integrity check (throws SqlInvalidDataError naming every failing field) and the values to bind.
  SqlWrite companionWrite(const void* companion, bool isInserting) const;
  SqlWrite rowWrite(const void* row, bool isInserting) const;

 private:
  [[noreturn]] void failIntegrity(const QString& writtenText, const QStringList& problems) const;

  const SqlTableDef& def_;
  QString rowClass_;
  QString companionClass_;
  QList<RowField> rowFields_;
  QList<CompanionField> companionFields_;
  std::optional<CompanionField> rowid_;
};

namespace detail {
template <typename M>
struct MemberOf;
template <typename C, typename T>
struct MemberOf<T C::*> {
  using Class = C;
  using Type = T;
};

template <typename T>
struct Unwrap {
  using Type = T;
};
template <typename T>
struct Unwrap<std::optional<T>> {
  using Type = T;
};

template <typename T>
T fromSqlValue(const SqlValue& v) {
  if constexpr (std::is_same_v<T, QString>) {
    return v.toText();
  } else if constexpr (std::is_same_v<T, bool>) {
    return v.toBool();
  } else if constexpr (std::is_same_v<T, qint64>) {
    return v.toInt64();
  } else {
    static_assert(std::is_same_v<T, double>, "column fields are QString, qint64, bool or double");
    return v.toDouble();
  }
}
}  // namespace detail

// The accessors of a row field: `sqlRowField<&AppKvEntry::updatedAt>()`.
template <auto Member>
SqlRecordSchema::RowField sqlRowField() {
  using Info = detail::MemberOf<decltype(Member)>;
  using C = typename Info::Class;
  using T = typename Info::Type;
  return {[](const void* row) -> SqlValue {
            const T& v = static_cast<const C*>(row)->*Member;
            if constexpr (std::is_same_v<T, typename detail::Unwrap<T>::Type>) {
              return SqlValue(v);
            } else {
              return SqlValue::fromOptional(v);
            }
          },
          [](void* row, const SqlValue& value) {
            static_cast<C*>(row)->*Member = detail::fromSqlValue<typename detail::Unwrap<T>::Type>(value);
          }};
}

// The accessors of a companion field: `sqlCompanionField<&AppKvCompanion::updatedAt>()`.
template <auto Member>
SqlRecordSchema::CompanionField sqlCompanionField() {
  using Info = detail::MemberOf<decltype(Member)>;
  using C = typename Info::Class;
  return {[](const void* c) { return (static_cast<const C*>(c)->*Member).isPresent(); },
          [](const void* c) -> SqlValue {
            return SqlValue::fromOptional((static_cast<const C*>(c)->*Member).value());
          }};
}

}  // namespace halvoren::foundation
