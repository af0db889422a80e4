// The statements shared by SmallGroupsDao and MinistriesDao, whose tables have the same columns: a
// workspace's list in list order, its name search and its reconcile. Only those two .cpp files include this
// header.
//
//   auto rows = WorkspaceListStatements<AppSmallGroups>::workspace(c, db.appSmallGroups(), ws);
//
// Statement helpers without state; run on the database worker inside the callers' closures.
#pragma once

#include "app/core/storage/db/search_query.h"
#include "foundation/sql/sql_list_param.h"

#include "foundation/sql/sql_connection.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace halvoren {

template <typename Table>
struct WorkspaceListStatements {
  using Row = typename Table::Row;
  using Companion = typename Table::Companion;

  static constexpr int kSearchLimit = 20;
  static inline const QString kListOrder = QStringLiteral("is_pinned DESC, lower(name) ASC, id ASC");

  static QList<Row> workspace(foundation::SqlConnection& c, const Table& table, const QString& workspaceId) {
    return c.selectRows(table, foundation::SqlExpr(QStringLiteral("workspace_id = ?"), {workspaceId}),
                        kListOrder);
  }

  static QList<Row> search(foundation::SqlConnection& c, const Table& table, const QString& workspaceId,
                           const QString& query) {
    const QString trimmed = query.trimmed();
    if (trimmed.isEmpty()) return {};
    return c.selectRows(table,
                        foundation::SqlExpr(QStringLiteral("workspace_id = ?"), {workspaceId}) &&
                            searchContains(QStringLiteral("name"), trimmed),
                        kListOrder, kSearchLimit);
  }

  // Every row is written into `workspaceId`, whatever workspace it names: other workspaces are never touched.
  // The rows with an id in `keep` (listed by an earlier pass of the same listing) stay too.
  static void reconcile(foundation::SqlConnection& c, const Table& table, const QString& workspaceId,
                        const QList<Companion>& rows, const QList<qint64>& keep = {}) {
    c.transaction([&] {
      QList<qint64> ids = keep;
      ids.reserve(keep.size() + rows.size());
      for (Companion row : rows) {
        row.workspaceId = workspaceId;
        if (row.id.value()) ids.append(*row.id.value());
        c.upsert(table, row);
      }
      foundation::SqlExpr stale(QStringLiteral("workspace_id = ?"), {workspaceId});
      if (!ids.isEmpty()) {
        stale = stale && foundation::SqlExpr(QStringLiteral("id NOT IN (SELECT value FROM json_each(?))"),
                                             {foundation::listParam(ids)});
      }
      c.deleteWhere(table, stale);
    });
  }

  // Like reconcile, without removing the rows it was not given.
  static void upsertAll(foundation::SqlConnection& c, const Table& table, const QString& workspaceId,
                        const QList<Companion>& rows) {
    c.transaction([&] {
      for (Companion row : rows) {
        row.workspaceId = workspaceId;
        c.upsert(table, row);
      }
    });
  }
};

}  // namespace halvoren
