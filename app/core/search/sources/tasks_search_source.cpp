#include "app/core/search/sources/tasks_search_source.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/storage/db/daos/tasks/tasks_dao.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QCoro::Task<QList<SearchHit>> TasksSearchSource::search(QString query, int /*limit*/) {
  if (query.trimmed().isEmpty() || !workspaceId_) co_return QList<SearchHit>();
  const auto dao = dao_;
  const QList<TaskEntity> rows = co_await dao->searchTasks(*workspaceId_, query);
  QList<SearchHit> hits;
  for (const TaskEntity& row : rows) {
    const QString route = row.serverId ? AppRoutes::taskPath(*row.serverId) : u"/tasks"_s;
    hits.append(
        SearchHit{SearchScope::tasks, row.localKey, row.title, std::nullopt, std::nullopt, route, {}});
  }
  co_return hits;
}

}  // namespace halvoren
