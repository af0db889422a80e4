// The task data layer of one signed-in user on one database, wired to a real HTTP client: the DAOs, the
// repository with its pull sync, and the operation queue. For tests that run the client's task code against
// the local test backend (in process or from a worker process).
//
//   TasksClientTesting ann(db, session.client, clock, session.userId);
//   runTask(ann.processor->enqueueCreate(u"1"_s, TaskCreation{.title = u"Chairs"_s}));
//   runTask(ann.processor->drainPass(u"1"_s));
//   const QString item = ann.itemKeyByTitle(u"1"_s, taskKey, u"Buy paint"_s);
//
// Items added on this device all share one position until the server numbers them, so tests find tasks and
// items by title. Tests only; UI thread; dispose() before the database closes.
#pragma once

#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/daos/tasks/task_ops_dao.h"
#include "app/core/storage/db/daos/tasks/task_projects_dao.h"
#include "app/core/storage/db/daos/tasks/tasks_dao.h"
#include "app/features/tasks/data/kv_tasks_sync_token_store.h"
#include "app/features/tasks/data/task_ops_processor.h"
#include "app/features/tasks/data/tasks_api.h"
#include "app/features/tasks/data/tasks_repository.h"
#include "foundation/async/clock.h"
#include "foundation/http/http_client.h"
#include "foundation/testing/run_async.h"

#include <memory>

namespace halvoren::testing {

class TasksClientTesting {
 public:
  TasksClientTesting(std::shared_ptr<AppDatabase> database, std::shared_ptr<foundation::HttpClient> client,
                     std::shared_ptr<foundation::Clock> clock, qint64 userId)
      : db(std::move(database)),
        tasks(std::make_shared<TasksDao>(db)),
        ops(std::make_shared<TaskOpsDao>(db)),
        projects(std::make_shared<TaskProjectsDao>(db)),
        api(std::make_shared<TasksApi>(std::move(client))),
        repo(std::make_shared<TasksRepository>(
            api, db, tasks, projects,
            std::make_shared<KvTasksSyncTokenStore>(std::make_shared<KvDao>(db, clock)), clock)),
        processor(std::make_shared<TaskOpsProcessor>(api, db, ops, tasks, repo, clock, userId)),
        userId(userId) {}

  void dispose() { processor->dispose(); }

  // The first text column of the rows a read gives, in order.
  QStringList column(const QString& select, const QList<foundation::SqlValue>& params) const {
    return foundation::testing::runAsync([&]() -> QCoro::Task<QStringList> {
      auto read = [select, params](foundation::SqlConnection& c) {
        QStringList values;
        for (const auto& row : c.select(select, params)) values.append(row.at(0).toText());
        return values;
      };
      co_return co_await db->run(read);
    });
  }

  // The key of the live task with this title; empty when there is none (or several).
  QString taskKeyByTitle(const QString& workspaceId, const QString& title) const {
    const QStringList keys = column(
        QStringLiteral("SELECT local_key FROM tasks WHERE workspace_id = ? AND title = ? AND is_deleted = 0"),
        {workspaceId, title});
    return keys.size() == 1 ? keys.first() : QString();
  }
  // The key of the task's checklist item with this title; empty when there is none (or several).
  QString itemKeyByTitle(const QString& workspaceId, const QString& taskKey, const QString& title) const {
    const QStringList keys =
        column(QStringLiteral(
                   "SELECT item_id FROM task_checklist_items WHERE workspace_id = ? AND task_local_key = ? "
                   "AND title = ?"),
               {workspaceId, taskKey, title});
    return keys.size() == 1 ? keys.first() : QString();
  }
  // Queued operations of every status.
  int queued() const { return int(column(QStringLiteral("SELECT op_id FROM task_ops"), {}).size()); }

  std::shared_ptr<AppDatabase> db;
  std::shared_ptr<TasksDao> tasks;
  std::shared_ptr<TaskOpsDao> ops;
  std::shared_ptr<TaskProjectsDao> projects;
  std::shared_ptr<TasksApi> api;
  std::shared_ptr<TasksRepository> repo;
  std::shared_ptr<TaskOpsProcessor> processor;
  qint64 userId;
};

}  // namespace halvoren::testing
