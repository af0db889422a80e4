#include "app/features/tasks/data/tasks_pull_sync.h"

#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/daos/tasks/task_projects_dao.h"
#include "app/core/storage/db/daos/tasks/tasks_dao.h"
#include "app/features/tasks/data/task_row_builders.h"
#include "app/features/tasks/data/tasks_api.h"
#include "app/features/tasks/domain/task_keys.h"
#include "foundation/async/clock.h"

#include <QtCore/QSet>

#include <exception>

namespace halvoren {
namespace {

// What a snapshot gathers before it writes anything.
struct Snapshot {
  QList<TaskWritePlan> tasks;
  QList<AppTaskProjectsCompanion> projects;
  QList<AppTaskProjectMembersCompanion> members;
  QList<AppTaskStagesCompanion> stages;
  QList<AppTaskTagsCompanion> tags;
  QSet<qint64> projectIds;
  QSet<qint64> memberIds;
  QSet<qint64> stageIds;
  QSet<qint64> tagIds;
};

// One delta page sorted into writes and removals.
struct Delta {
  QList<TaskWritePlan> tasks;
  QList<AppTaskProjectsCompanion> projects;
  QList<AppTaskProjectMembersCompanion> members;
  QList<AppTaskStagesCompanion> stages;
  QList<AppTaskTagsCompanion> tags;
  QList<qint64> removedProjects;
  QList<qint64> removedMembers;
  QList<qint64> removedStages;
  QList<qint64> removedTags;
  QStringList removedTasks;
};

// An entry speaks of a removal when it says so or carries no object.
template <typename Entry, typename Object>
bool isRemoval(const Entry& entry, const std::optional<Object>& object) {
  return entry.deleted || !object;
}

void accumulate(Snapshot& s, const api::TaskSyncPageResponse& page, const QString& ws, qint64 userId) {
  for (const auto& e : page.projects) {
    if (isRemoval(e, e.project)) continue;
    s.projects.append(TaskRowBuilders::project(ws, *e.project));
    s.projectIds.insert(e.project->id);
  }
  for (const auto& e : page.projectMembers) {
    if (isRemoval(e, e.member)) continue;
    s.members.append(TaskRowBuilders::member(ws, *e.member));
    s.memberIds.insert(e.member->id);
  }
  for (const auto& e : page.stages) {
    if (isRemoval(e, e.stage)) continue;
    s.stages.append(TaskRowBuilders::stage(ws, *e.stage));
    s.stageIds.insert(e.stage->id);
  }
  for (const auto& e : page.tags) {
    if (isRemoval(e, e.tag)) continue;
    s.tags.append(TaskRowBuilders::tag(ws, *e.tag));
    s.tagIds.insert(e.tag->id);
  }
  for (const auto& e : page.tasks) {
    if (e.tombstone || !e.task) continue;
    s.tasks.append(TaskRowBuilders::taskPlan(ws, userId, *e.task));
  }
}

Delta sortDelta(const api::TaskSyncPageResponse& page, const QString& ws, qint64 userId) {
  Delta d;
  for (const auto& e : page.projects) {
    if (isRemoval(e, e.project))
      d.removedProjects.append(e.id);
    else
      d.projects.append(TaskRowBuilders::project(ws, *e.project));
  }
  for (const auto& e : page.projectMembers) {
    if (isRemoval(e, e.member))
      d.removedMembers.append(e.id);
    else
      d.members.append(TaskRowBuilders::member(ws, *e.member));
  }
  for (const auto& e : page.stages) {
    if (isRemoval(e, e.stage))
      d.removedStages.append(e.id);
    else
      d.stages.append(TaskRowBuilders::stage(ws, *e.stage));
  }
  for (const auto& e : page.tags) {
    if (isRemoval(e, e.tag))
      d.removedTags.append(e.id);
    else
      d.tags.append(TaskRowBuilders::tag(ws, *e.tag));
  }
  for (const auto& e : page.tasks) {
    if (e.tombstone || !e.task)
      d.removedTasks.append(serverTaskKey(e.id));
    else
      d.tasks.append(TaskRowBuilders::taskPlan(ws, userId, *e.task));
  }
  return d;
}

void applyDelta(foundation::SqlConnection& c, const TasksDao& tasks, const TaskProjectsDao& projects,
                const QString& ws, qint64 userId, const Delta& d) {
  c.transaction([&] {
    // The user's own membership going means the project went out of the user's sight.
    QList<qint64> leftProjects;
    for (qint64 memberId : d.removedMembers) {
      const auto member = projects.memberByIdSync(c, ws, memberId);
      if (member && member->userId == userId && !leftProjects.contains(member->projectId))
        leftProjects.append(member->projectId);
    }
    projects.upsertProjectsSync(c, d.projects);
    projects.upsertMembersSync(c, d.members);
    projects.upsertStagesSync(c, d.stages);
    projects.upsertTagsSync(c, d.tags);
    tasks.upsertServerTasksSync(c, d.tasks);

    projects.deleteProjectsSync(c, ws, d.removedProjects);
    projects.deleteMembersSync(c, ws, d.removedMembers);
    projects.deleteStagesSync(c, ws, d.removedStages);
    projects.deleteTagsSync(c, ws, d.removedTags);
    tasks.purgeTasksSync(c, ws, d.removedTasks);

    for (qint64 projectId : leftProjects) {
      tasks.purgeTasksSync(c, ws, tasks.roleLessTaskKeysInProjectSync(c, ws, projectId));
      projects.deleteProjectsSync(c, ws, {projectId});
    }
  });
}

void applySnapshot(foundation::SqlConnection& c, const TasksDao& tasks, const TaskProjectsDao& projects,
                   const QString& ws, const Snapshot& s, bool complete) {
  c.transaction([&] {
    projects.upsertProjectsSync(c, s.projects);
    projects.upsertMembersSync(c, s.members);
    projects.upsertStagesSync(c, s.stages);
    projects.upsertTagsSync(c, s.tags);
    if (!complete) {
      // The pages not fetched may hold what these pages lack: write what came, remove nothing.
      tasks.upsertServerTasksSync(c, s.tasks);
      return;
    }
    tasks.reconcileSync(c, ws, s.tasks);
    projects.sweepAbsentSync(c, ws, s.memberIds, s.projectIds, s.stageIds, s.tagIds);
  });
}

}  // namespace

TasksPullSync::TasksPullSync(std::shared_ptr<TasksApi> api, std::shared_ptr<AppDatabase> db,
                             std::shared_ptr<TasksDao> tasks, std::shared_ptr<TaskProjectsDao> projects,
                             std::shared_ptr<TasksSyncTokenStore> tokens,
                             std::shared_ptr<foundation::Clock> clock)
    : api_(std::move(api)),
      db_(std::move(db)),
      tasks_(std::move(tasks)),
      projects_(std::move(projects)),
      tokens_(std::move(tokens)),
      clock_(std::move(clock)) {}

bool TasksPullSync::isRunning(const QString& workspaceId) const { return flights_.contains(workspaceId); }

QCoro::Task<> TasksPullSync::sync(qint64 currentUserId, QString workspaceId) {
  auto self = shared_from_this();
  if (auto it = flights_.find(workspaceId); it != flights_.end()) {
    it->again = true;
    it->userId = currentUserId;
    co_return;
  }
  flights_.insert(workspaceId, Flight{.userId = currentUserId});
  std::exception_ptr failure;
  try {
    for (;;) {
      Flight& flight = flights_[workspaceId];
      flight.again = false;
      const qint64 userId = flight.userId;
      co_await syncOnce(workspaceId, userId);
      if (!flights_.value(workspaceId).again) break;
    }
  } catch (...) {
    failure = std::current_exception();
  }
  // A wish for another pass goes with a failure: the caller's retry loop decides when to try again.
  flights_.remove(workspaceId);
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<> TasksPullSync::syncOnce(QString workspaceId, qint64 currentUserId) {
  auto self = shared_from_this();
  // Every page is written under `workspaceId`, while each request goes with the session of its moment: once
  // the session changed (a switch, a sign-out), a page may be another workspace's, and the pass writes
  // nothing more.
  const WriteTicket ticket = db_->writeGate().ticket();
  const std::optional<QString> token = co_await tokens_->readToken(workspaceId);
  Snapshot snapshot;
  std::optional<bool> snapshotMode;
  std::optional<QString> cursor;
  std::optional<api::TaskSyncPageResponse> lastPage;
  std::optional<QString> newToken;
  int pages = 0;

  while (pages < maxPagesPerPass) {
    TasksSyncPage page = co_await api_->syncPage(cursor, token);
    if (!snapshotMode) snapshotMode = !token || page.pagination.fullResync;
    if (*snapshotMode) {
      accumulate(snapshot, page.page, workspaceId, currentUserId);
    } else {
      const Delta delta = sortDelta(page.page, workspaceId, currentUserId);
      auto job = [tasks = tasks_, projects = projects_, workspaceId, currentUserId,
                  delta](foundation::SqlConnection& c) {
        applyDelta(c, *tasks, *projects, workspaceId, currentUserId, delta);
      };
      if (!co_await db_->runFor(ticket, job)) co_return;
    }
    if (!page.pagination.hasMore) {
      newToken = page.pagination.syncToken;
      lastPage = std::move(page.page);
      break;
    }
    cursor = page.pagination.cursor;
    ++pages;
    if (!cursor) break;
  }
  const bool complete = lastPage.has_value();

  if (snapshotMode.value_or(false)) {
    auto job = [tasks = tasks_, projects = projects_, workspaceId, snapshot,
                complete](foundation::SqlConnection& c) {
      applySnapshot(c, *tasks, *projects, workspaceId, snapshot, complete);
    };
    if (!co_await db_->runFor(ticket, job)) co_return;
  }
  if (!complete || !ticket.holds()) co_return;

  QList<AppTaskRemindersCompanion> reminders;
  for (const auto& r : lastPage->reminders) reminders.append(TaskRowBuilders::reminder(workspaceId, r));
  auto remind = [projects = projects_, workspaceId, reminders](foundation::SqlConnection& c) {
    projects->replaceRemindersSync(c, workspaceId, reminders);
  };
  if (!co_await db_->runFor(ticket, remind)) co_return;
  if (newToken && !newToken->isEmpty()) co_await tokens_->writeToken(workspaceId, *newToken, ticket);
  co_await tokens_->writeLastSyncOkMs(workspaceId, clock_->nowMs(), ticket);
}

}  // namespace halvoren
