#include "app/core/storage/db/schema_repair.h"

#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/app_database_tables.h"

#include "foundation/async/error.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

namespace halvoren {

using namespace Qt::StringLiterals;
using foundation::SqlConnection;

namespace {
QList<foundation::SqlRow> tableInfo(SqlConnection& c, const foundation::SqlTableDef& table) {
  // Pragmas take no parameters; the name is one of the declared table names, never outside text.
  return c.select(u"PRAGMA table_info("_s + table.name() + u")"_s);
}

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// The table an index statement creates its index on: the name after the first word ON that is followed by
// white space and a name (optionally opened by a quote or bracket); empty when there is none.
QString indexedTable(const QString& createSql) {
  const qsizetype size = createSql.size();
  for (qsizetype at = 0; at + 2 < size; ++at) {
    if (QStringView(createSql).mid(at, 2).compare(u"on", Qt::CaseInsensitive) != 0) continue;
    if ((at > 0 && isWordChar(createSql[at - 1])) || !createSql[at + 2].isSpace()) continue;
    qsizetype start = at + 2;
    while (start < size && createSql[start].isSpace()) ++start;
    if (start < size && (createSql[start] == u'`' || createSql[start] == u'"' || createSql[start] == u'['))
      ++start;
    qsizetype end = start;
    while (end < size && isWordChar(createSql[end])) ++end;
    if (end > start) return createSql.mid(start, end - start);
  }
  return QString();
}
}  // namespace

bool SchemaRepair::tableExists(SqlConnection& c, const foundation::SqlTableDef& table) {
  return !tableInfo(c, table).isEmpty();
}

bool SchemaRepair::columnExists(SqlConnection& c, const foundation::SqlTableDef& table,
                                const foundation::SqlColumnDef& column) {
  const auto rows = tableInfo(c, table);
  if (rows.isEmpty()) return true;
  for (const auto& row : rows) {
    if (const auto* name = row.value(u"name"_s); name && name->toText() == column.name) return true;
  }
  return false;
}

void SchemaRepair::run(SqlConnection& c, SchemaReport& report) {
  QSet<QString> tables;
  QHash<QString, QString> indexes;  // index name -> its table
  try {
    for (const auto& row :
         c.select(u"SELECT type, name, tbl_name FROM sqlite_master WHERE type IN ('table', 'index')"_s)) {
      const QString type = row.at(0).toText();
      if (type == u"table"_s) {
        tables.insert(row.at(1).toText());
      } else if (type == u"index"_s) {
        indexes.insert(row.at(1).toText(), row.at(2).toText());
      }
    }
  } catch (const std::exception& e) {
    c.debugPrint(u"Schema reconciliation could not read sqlite_master: "_s + QString::fromUtf8(e.what()));
    return;
  }

  for (const SchemaEntity& entity : AppDatabaseTables::declaredSchemaEntities()) {
    const QString& name = entity.name();
    if (entity.kind == SchemaEntity::Kind::table) {
      if (tables.contains(name)) continue;
    } else if (const auto existing = indexes.constFind(name); existing != indexes.constEnd()) {
      const QString declared = indexedTable(entity.indexDef->createSql);
      if (declared.isEmpty() || declared == *existing) continue;
      report.addTaken(name);
      c.debugPrint(u"Schema reconciliation: index "_s + name + u" exists on «"_s + *existing +
                   u"» instead of «"_s + declared +
                   u"» — the declared index cannot be created while the name is taken; queries on "_s +
                   declared + u" stay unindexed"_s);
      continue;
    }
    try {
      c.execute(entity.createSql());
      report.addCreated(name);
    } catch (const std::exception& e) {
      c.debugPrint(u"Schema reconciliation failed to create "_s + name + u" (continuing): "_s +
                   QString::fromUtf8(e.what()));
    }
  }

  const QStringList created = report.createdSchemaObjects();
  if (!created.isEmpty()) {
    c.debugPrint(u"Schema reconciliation created %1 missing object(s) at schema v%2: %3"_s.arg(created.size())
                     .arg(AppDatabase::schemaVersion)
                     .arg(created.join(u", "_s)));
  }
}

}  // namespace halvoren
