// SqlTableOf<Row, Companion>: a table descriptor with its typed row reader and integrity check.
//
// Generated descriptors derive from it and add their column accessors. The reader turns a result row (with
// an optional "prefix." for joined results) into a row object; checkIntegrity refuses a write before it
// reaches SQLite, naming every failing field.
//
//   AppKvEntry e = db.appKv().readRow(row);
//   auto read = db.appKv().reader();                     // a plain function SqlRow -> AppKvEntry
//   db.appKv().checkIntegrity(companion, /*isInserting=*/true);
//
// Immutable; safe to use from any thread.
#pragma once

#include "foundation/sql/sql_record_schema.h"
#include "foundation/sql/sql_table.h"

#include <functional>

namespace halvoren::foundation {

template <typename R, typename C>
class SqlTableOf : public SqlTable {
 public:
  using Row = R;
  using Companion = C;

  SqlTableOf(const SqlRecordSchema& schema, std::optional<QString> alias)
      : SqlTable(schema.def(), std::move(alias)), schema_(&schema) {}

  const SqlRecordSchema& schema() const { return *schema_; }

  R readRow(const SqlRow& row, const QString& prefix = {}) const {
    R result;
    schema_->readRow(&result, row, prefix);
    return result;
  }
  std::function<R(const SqlRow&)> reader() const {
    return [schema = schema_](const SqlRow& row) {
      R result;
      schema->readRow(&result, row, {});
      return result;
    };
  }

  void checkIntegrity(const C& companion, bool isInserting) const {
    (void)schema_->companionWrite(&companion, isInserting);
  }
  void checkIntegrity(const R& row, bool isInserting) const { (void)schema_->rowWrite(&row, isInserting); }

  // The integrity check and the values to bind, in one pass.
  SqlWrite toWrite(const C& companion, bool isInserting) const {
    return schema_->companionWrite(&companion, isInserting);
  }
  SqlWrite toWrite(const R& row, bool isInserting) const { return schema_->rowWrite(&row, isInserting); }

 private:
  const SqlRecordSchema* schema_;
};

}  // namespace halvoren::foundation
