// TasksPullSync: brings the server's tasks, projects, project members, stages, tags and reminders of one
// workspace into the local tables, page by page through GET /tasks/sync. A workspace without a stored token
// (or whose server asks for a full resync) gets a snapshot: every page gathered in memory, then written in
// one transaction that also removes the clean server-known rows the snapshot left out. Otherwise each page is
// a delta written in its own transaction, tombstones included. A complete pass stores the server's new token,
// replaces the reminders and records the time of the success.
//
//   TasksPullSync pull(api, db, tasksDao, projectsDao, tokenStore, clock);
//   co_await pull.sync(currentUserId, u"7"_s);   // TasksRepository::sync forwards here
//
// Single flight per workspace: a call for a workspace whose pass is running returns at once and makes exactly
// one more pass of that workspace follow; calls for other workspaces run their own passes. A failed pass
// (TasksException, database failure) reaches the caller that started it; delta pages written before the
// failure stay, the token and success time stay as they were. A pass stopped by the page limit or a page
// without a cursor is incomplete: it writes the rows it gathered but removes nothing and stores no token.
// UI thread only; a pass keeps what it needs alive, so the object may go while one runs.
#pragma once

#include "app/features/tasks/data/tasks_sync_token_store.h"

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <memory>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class AppDatabase;
class TasksApi;
class TaskProjectsDao;
class TasksDao;

class TasksPullSync : public std::enable_shared_from_this<TasksPullSync> {
 public:
  static constexpr int maxPagesPerPass = 50;

  TasksPullSync(std::shared_ptr<TasksApi> api, std::shared_ptr<AppDatabase> db,
                std::shared_ptr<TasksDao> tasks, std::shared_ptr<TaskProjectsDao> projects,
                std::shared_ptr<TasksSyncTokenStore> tokens, std::shared_ptr<foundation::Clock> clock);

  // Runs passes of the workspace until no further one was asked for. Create the object with make_shared.
  QCoro::Task<> sync(qint64 currentUserId, QString workspaceId);

  bool isRunning(const QString& workspaceId) const;

 private:
  struct Flight {
    qint64 userId = 0;
    bool again = false;
  };

  QCoro::Task<> syncOnce(QString workspaceId, qint64 currentUserId);

  std::shared_ptr<TasksApi> api_;
  std::shared_ptr<AppDatabase> db_;
  std::shared_ptr<TasksDao> tasks_;
  std::shared_ptr<TaskProjectsDao> projects_;
  std::shared_ptr<TasksSyncTokenStore> tokens_;
  std::shared_ptr<foundation::Clock> clock_;
  // The workspaces whose pass runs now.
  QHash<QString, Flight> flights_;
};

}  // namespace halvoren
