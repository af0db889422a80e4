// MigrationStep: one rung of the upgrade ladder — the stored versions it runs for and its actions in order.
//
//   {.number = 13, .minFrom = 7, .belowFrom = 14, .brings = 14,
//    .actions = {MigrationAction::addColumn(u"chat_messages"_s, u"search_text"_s), …}}
//
// Plain values; the ladder itself is SchemaMigration::ladder().
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

namespace halvoren {

struct MigrationAction {
  enum class Kind {
    createTable,         // CREATE TABLE IF NOT EXISTS with the current declaration
    createIndex,         // the index's declared statement
    createIndexIfTable,  // the same, only when `table` exists
    addColumn,           // ALTER TABLE ADD COLUMN with the current declaration, when the column is missing
    runIfTable,          // `statement`, only when `table` exists
  };

  static MigrationAction createTable(QString table) { return {Kind::createTable, std::move(table), {}}; }
  static MigrationAction createIndex(QString index) { return {Kind::createIndex, {}, std::move(index)}; }
  static MigrationAction createIndexIfTable(QString table, QString index) {
    return {Kind::createIndexIfTable, std::move(table), std::move(index)};
  }
  static MigrationAction addColumn(QString table, QString column) {
    return {Kind::addColumn, std::move(table), std::move(column)};
  }
  static MigrationAction runIfTable(QString table, QString statement) {
    return {Kind::runIfTable, std::move(table), std::move(statement)};
  }

  Kind kind;
  QString table;
  QString item;  // index name, column name or statement
};

struct MigrationStep {
  int number = 0;
  int minFrom = 0;  // runs when minFrom <= from < belowFrom
  int belowFrom = 0;
  int brings = 0;  // the version whose schema the step completes
  QList<MigrationAction> actions;

  bool runsFrom(int from) const { return from >= minFrom && from < belowFrom; }
};

}  // namespace halvoren
