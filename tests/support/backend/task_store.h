// TaskStore: the tasks and task projects of the local test backend, with one version counter for every
// change, the removals each user has to learn of, the JSON forms the task routes answer with, and the
// realtime nudges that every change publishes; the workspaces' tags and task templates (presets and duties).
//
// Route families (TaskRoutes, TaskProjectRoutes, TaskSyncRoutes) share one store; the demo seed fills it.
//
//   BackendTask* task = store.taskForViewer(taskId, call.userId());   // none: unknown, deleted or unseen
//   const QSet<qint64> before = store.viewersOf(*task);
//   task->title = u"New title"_s;
//   store.touch(*task, before);     // new version, removals for who lost sight, "task.sync" to everyone
//
// A user sees a task when they created it, are its assignee or one of its participants. Every change takes
// the next version of the one counter; a user who saw a task before a change and does not see it after (or
// the task was deleted) gets a removal at that version. Test equipment; UI thread only.
#pragma once

#include "foundation/json/json.h"
#include "foundation/time/date_time.h"
#include "tests/support/backend/backend_state.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>

#include <map>
#include <optional>

namespace halvoren::testing {

struct BackendTaskParticipant {
  qint64 userId = 0;
  QString role;  // CO_EXECUTOR or OBSERVER
  std::optional<qint64> addedBy;
  foundation::DateTime createdAt;
};

struct BackendChecklistItem {
  qint64 id = 0;
  QString title;
  std::optional<qint64> assigneeId;
  bool isDone = false;
  std::optional<qint64> doneBy;
  std::optional<foundation::DateTime> doneAt;
  qint64 sortOrder = 0;
  foundation::DateTime createdAt;
  foundation::DateTime updatedAt;
};

struct BackendTask {
  qint64 id = 0;
  qint64 workspaceId = 0;
  std::optional<qint64> projectId;
  std::optional<qint64> stageId;
  std::optional<qint64> parentTaskId;
  QString title;
  std::optional<QString> description;
  QString status = QStringLiteral("NEW");
  QString priority = QStringLiteral("NORMAL");
  qint64 creatorId = 0;
  std::optional<qint64> assigneeId;
  QString scopeType = QStringLiteral("NONE");
  std::optional<qint64> scopeId;
  bool isConfidential = false;
  bool needsAcceptance = false;
  bool allowAssigneeReschedule = false;
  std::optional<foundation::DateTime> startAt;
  std::optional<foundation::DateTime> dueAt;
  std::optional<foundation::DateTime> completedAt;
  std::optional<QString> resultText;
  int returnedCount = 0;
  std::optional<QString> boardRank;
  std::optional<qint64> templateId;
  QList<BackendTaskParticipant> participants;
  QList<BackendChecklistItem> checklist;
  QList<qint64> tagIds;
  foundation::DateTime createdAt;
  foundation::DateTime updatedAt;
  qint64 version = 0;
  bool deleted = false;
};

struct BackendTaskStage {
  qint64 id = 0;
  QString name;
  std::optional<QString> color;
  int sortOrder = 0;
  bool isDefault = false;
  foundation::DateTime createdAt;
  foundation::DateTime updatedAt;
};

struct BackendProjectMember {
  qint64 id = 0;  // the membership's own id, as the sync pages name it
  qint64 userId = 0;
  QString role;  // LEAD, MEMBER or OBSERVER
  std::optional<qint64> addedBy;
  foundation::DateTime joinedAt;
  foundation::DateTime updatedAt;
};

// A stage or membership taken out of a project, as of the version of that change.
struct BackendProjectRemoval {
  qint64 id = 0;
  qint64 userId = 0;  // memberships: who left
  qint64 version = 0;
};

struct BackendTaskProject {
  qint64 id = 0;
  qint64 workspaceId = 0;
  QString name;
  std::optional<QString> description;
  QString ownerType = QStringLiteral("WORKSPACE");
  std::optional<qint64> ownerId;
  std::optional<qint64> leadUserId;
  QString status = QStringLiteral("ACTIVE");
  std::optional<foundation::DateTime> startsOn;
  std::optional<foundation::DateTime> dueOn;
  QList<BackendTaskStage> stages;  // in board order; sortOrder follows it
  QList<BackendProjectMember> members;
  QList<BackendProjectRemoval> removedStages;
  QList<BackendProjectRemoval> removedMembers;
  foundation::DateTime createdAt;
  foundation::DateTime updatedAt;
  qint64 version = 0;
};

// A task a user no longer sees, as of the version of the change that took it away.
struct BackendTaskRemoval {
  qint64 taskId = 0;
  qint64 version = 0;
};

// A tag of a workspace; tasks name it by id.
struct BackendTaskTag {
  qint64 id = 0;
  qint64 workspaceId = 0;
  QString name;
  std::optional<QString> color;
  foundation::DateTime createdAt;
  foundation::DateTime updatedAt;
  qint64 version = 0;
};

struct BackendTemplateExecutor {
  qint64 userId = 0;
  int sortOrder = 0;
};

// When a duty runs: local time of day `atTime` ("HH:mm") on the days the preset picks.
struct BackendRecurrence {
  QString preset;  // DAILY, EVERY_N_DAYS, WEEKLY or MONTHLY_DAY
  std::optional<qint64> interval;
  std::optional<QList<qint64>> byWeekday;  // 1 Monday to 7 Sunday
  std::optional<qint64> byMonthDay;
  QString atTime;
  std::optional<QString> timezone;  // kept and given back; runs follow the backend's local time

  bool operator==(const BackendRecurrence&) const = default;
};

// A task template: a duty when it has a recurrence, a preset when not.
struct BackendTaskTemplate {
  qint64 id = 0;
  qint64 workspaceId = 0;
  std::optional<qint64> projectId;
  QString title;
  std::optional<QString> description;
  QString priority = QStringLiteral("NORMAL");
  QString scopeType = QStringLiteral("NONE");
  std::optional<qint64> scopeId;
  bool needsAcceptance = false;
  std::optional<BackendRecurrence> recurrence;
  std::optional<QStringList> checklist;
  std::optional<QList<qint64>> tagIds;
  std::optional<qint64> dueOffsetMinutes;
  QString rotationMode = QStringLiteral("FIXED");
  std::optional<qint64> fixedAssigneeId;
  qint64 lastRotationIdx = -1;
  QList<BackendTemplateExecutor> executors;  // in rotation order; sortOrder follows it
  std::optional<foundation::DateTime> nextRunAt;
  std::optional<foundation::DateTime> lastRunAt;
  bool active = true;
  qint64 createdBy = 0;
  foundation::DateTime createdAt;
  foundation::DateTime updatedAt;
};

class TaskStore {
 public:
  explicit TaskStore(BackendState& state) : state_(state) {}

  BackendState& state() { return state_; }

  // ---- tasks ----
  // A new task with the next id and version; publishes to everyone who sees it.
  BackendTask& addTask(BackendTask task);
  BackendTask* task(qint64 id);
  // The task when it exists, is not deleted and `userId` sees it.
  BackendTask* taskForViewer(qint64 id, qint64 userId);
  QSet<qint64> viewersOf(const BackendTask& task) const;
  static bool sees(const BackendTask& task, qint64 userId);
  // After a change: the next version, updatedAt now, removals for the users in `before` who no longer see
  // the task, and "task.sync" on "user:<id>" of everyone in `before` or seeing it now.
  void touch(BackendTask& task, const QSet<qint64>& before);
  // Deletes the task. Its subtasks go with it (and theirs, all the way down) when `cascade` is set;
  // otherwise they stay as tasks of their own, without a parent. Everyone who saw a deleted task learns of
  // its removal.
  void deleteTask(BackendTask& task, bool cascade);
  qint64 nextItemId() { return ++lastItemId_; }
  // Every task, by id.
  const std::map<qint64, BackendTask>& tasks() const { return tasks_; }
  QList<BackendTaskRemoval> removalsOf(qint64 userId) const { return removals_.value(userId); }

  // ---- tags ----
  BackendTaskTag& addTag(qint64 workspaceId, const QString& name, std::optional<QString> color = {});
  // The workspace's tag of that name, compared without case; none when there is none.
  BackendTaskTag* tagNamed(qint64 workspaceId, const QString& name);
  BackendTaskTag* tag(qint64 id, qint64 workspaceId);
  const std::map<qint64, BackendTaskTag>& tags() const { return tags_; }

  // ---- templates ----
  BackendTaskTemplate& addTemplate(BackendTaskTemplate taskTemplate);
  // The template when it exists in that workspace.
  BackendTaskTemplate* taskTemplate(qint64 id, qint64 workspaceId);
  void removeTemplate(qint64 id) { templates_.erase(id); }
  std::map<qint64, BackendTaskTemplate>& templates() { return templates_; }

  // ---- projects ----
  BackendTaskProject& addProject(BackendTaskProject project);
  BackendTaskProject* project(qint64 id);
  // The project when it exists and `userId` is one of its members.
  BackendTaskProject* projectForMember(qint64 id, qint64 userId);
  // After a change of the project, its stages or members: the next version and "task.sync" to its members
  // (and to `formerMembers`, who learn of their leaving through the next sync).
  void touch(BackendTaskProject& project, const QSet<qint64>& formerMembers = {});
  qint64 nextStageId() { return ++lastStageId_; }
  qint64 nextMemberId() { return ++lastMemberId_; }
  const std::map<qint64, BackendTaskProject>& projects() const { return projects_; }

  // The newest version given out.
  qint64 version() const { return version_; }

  // ---- JSON forms ----
  foundation::Json taskJson(const BackendTask& task) const;
  static foundation::Json itemJson(qint64 taskId, const BackendChecklistItem& item);
  static foundation::Json participantJson(const BackendTaskParticipant& participant);
  static foundation::Json tagJson(const BackendTaskTag& tag);
  static foundation::Json projectJson(const BackendTaskProject& project);
  static foundation::Json stageJson(qint64 projectId, const BackendTaskStage& stage);
  static foundation::Json memberJson(const BackendProjectMember& member);
  static foundation::Json memberSyncJson(qint64 projectId, const BackendProjectMember& member);

  // ---- replayed requests ----
  // The first reply given to this user's request with `key`; none for a key not seen yet.
  std::optional<BackendReply> replayed(qint64 userId, const std::optional<QString>& key) const;
  // Keeps a successful reply for later repeats of the key (nothing for a request without one).
  BackendReply remember(qint64 userId, const std::optional<QString>& key, BackendReply reply);

 private:
  void nudge(const QSet<qint64>& users);
  // Records, for each of `users`, that the task left their sight at its current version.
  void recordRemovals(const BackendTask& task, const QSet<qint64>& users);

  BackendState& state_;
  std::map<qint64, BackendTask> tasks_;
  std::map<qint64, BackendTaskTag> tags_;
  std::map<qint64, BackendTaskTemplate> templates_;
  std::map<qint64, BackendTaskProject> projects_;
  QHash<qint64, QList<BackendTaskRemoval>> removals_;
  QHash<QString, BackendReply> replies_;  // "<user>:<key>" → the first reply
  qint64 version_ = 0;
  qint64 lastTaskId_ = 0;
  qint64 lastItemId_ = 0;
  qint64 lastProjectId_ = 0;
  qint64 lastStageId_ = 0;
  qint64 lastMemberId_ = 0;
  qint64 lastTagId_ = 0;
  qint64 lastTemplateId_ = 0;
};

}  // namespace halvoren::testing
