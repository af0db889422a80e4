#include "tests/support/backend/task_store.h"

#include "foundation/async/clock.h"

#include <QtCore/QStringList>

#include <algorithm>

namespace halvoren::testing {

using foundation::Json;

namespace {

Json optionalInt(const std::optional<qint64>& value) { return value ? Json(*value) : Json(nullptr); }
Json optionalTime(const std::optional<foundation::DateTime>& value) {
  return value ? wireTime(*value) : Json(nullptr);
}

QString replyKey(qint64 userId, const QString& key) { return QStringLiteral("%1:%2").arg(userId).arg(key); }

}  // namespace

// ---- tasks ---------------------------------------------------------------------------------------------

BackendTask& TaskStore::addTask(BackendTask task) {
  task.id = ++lastTaskId_;
  const foundation::DateTime now = state_.clock.now().toUtc();
  if (task.createdAt.microsecondsSinceEpoch() == 0) task.createdAt = now;
  for (BackendTaskParticipant& p : task.participants) {
    if (p.createdAt.microsecondsSinceEpoch() == 0) p.createdAt = task.createdAt;
  }
  for (BackendChecklistItem& item : task.checklist) {
    if (item.id == 0) item.id = nextItemId();
    if (item.createdAt.microsecondsSinceEpoch() == 0) item.createdAt = item.updatedAt = task.createdAt;
  }
  const qint64 id = task.id;
  BackendTask& stored = tasks_[id] = std::move(task);
  touch(stored, {});
  return stored;
}

BackendTask* TaskStore::task(qint64 id) {
  const auto it = tasks_.find(id);
  return it == tasks_.end() ? nullptr : &it->second;
}

BackendTask* TaskStore::taskForViewer(qint64 id, qint64 userId) {
  BackendTask* found = task(id);
  return found && !found->deleted && sees(*found, userId) ? found : nullptr;
}

bool TaskStore::sees(const BackendTask& task, qint64 userId) {
  if (task.deleted) return false;
  if (task.creatorId == userId || task.assigneeId == userId) return true;
  for (const BackendTaskParticipant& p : task.participants) {
    if (p.userId == userId) return true;
  }
  return false;
}

QSet<qint64> TaskStore::viewersOf(const BackendTask& task) const {
  QSet<qint64> users;
  if (task.deleted) return users;
  users.insert(task.creatorId);
  if (task.assigneeId) users.insert(*task.assigneeId);
  for (const BackendTaskParticipant& p : task.participants) users.insert(p.userId);
  return users;
}

void TaskStore::touch(BackendTask& task, const QSet<qint64>& before) {
  task.version = ++version_;
  task.updatedAt = state_.clock.now().toUtc();
  const QSet<qint64> after = viewersOf(task);
  recordRemovals(task, before - after);
  nudge(before | after);
}

void TaskStore::recordRemovals(const BackendTask& task, const QSet<qint64>& users) {
  for (const qint64 userId : users) removals_[userId].append(BackendTaskRemoval{task.id, task.version});
}

void TaskStore::deleteTask(BackendTask& task, bool cascade) {
  const QSet<qint64> before = viewersOf(task);
  task.deleted = true;  // first, so that a parent loop in the data cannot bring the walk back here
  QList<qint64> children;
  for (const auto& [id, other] : tasks_) {
    if (!other.deleted && other.parentTaskId == task.id) children.append(id);
  }
  for (const qint64 id : children) {
    BackendTask& child = tasks_.at(id);
    if (cascade) {
      deleteTask(child, true);
    } else {
      child.parentTaskId.reset();
      // The child's subtree moved up a level: every path in it changed.
      QList<qint64> moved{id};
      for (int i = 0; i < moved.size(); ++i) {
        BackendTask& up = tasks_.at(moved[i]);
        touch(up, viewersOf(up));
        for (const auto& [below, other] : tasks_) {
          if (!other.deleted && other.parentTaskId == up.id && !moved.contains(below)) moved.append(below);
        }
      }
    }
  }
  touch(task, before);
}

void TaskStore::nudge(const QSet<qint64>& users) {
  QList<qint64> ordered(users.begin(), users.end());
  std::sort(ordered.begin(), ordered.end());
  for (const qint64 userId : ordered) {
    state_.publish(QStringLiteral("user:%1").arg(userId), Json{{"event", "task.sync"}});
  }
}

// ---- tags ----------------------------------------------------------------------------------------------

BackendTaskTag& TaskStore::addTag(qint64 workspaceId, const QString& name, std::optional<QString> color) {
  BackendTaskTag tag;
  tag.id = ++lastTagId_;
  tag.workspaceId = workspaceId;
  tag.name = name.trimmed();
  tag.color = std::move(color);
  tag.createdAt = tag.updatedAt = state_.clock.now().toUtc();
  tag.version = ++version_;
  return tags_[tag.id] = tag;
}

BackendTaskTag* TaskStore::tagNamed(qint64 workspaceId, const QString& name) {
  for (auto& [id, tag] : tags_) {
    if (tag.workspaceId == workspaceId && tag.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
      return &tag;
  }
  return nullptr;
}

BackendTaskTag* TaskStore::tag(qint64 id, qint64 workspaceId) {
  const auto it = tags_.find(id);
  return it == tags_.end() || it->second.workspaceId != workspaceId ? nullptr : &it->second;
}

// ---- templates -----------------------------------------------------------------------------------------

BackendTaskTemplate& TaskStore::addTemplate(BackendTaskTemplate taskTemplate) {
  taskTemplate.id = ++lastTemplateId_;
  taskTemplate.createdAt = taskTemplate.updatedAt = state_.clock.now().toUtc();
  const qint64 id = taskTemplate.id;
  return templates_[id] = std::move(taskTemplate);
}

BackendTaskTemplate* TaskStore::taskTemplate(qint64 id, qint64 workspaceId) {
  const auto it = templates_.find(id);
  return it == templates_.end() || it->second.workspaceId != workspaceId ? nullptr : &it->second;
}

// ---- projects ------------------------------------------------------------------------------------------

BackendTaskProject& TaskStore::addProject(BackendTaskProject project) {
  project.id = ++lastProjectId_;
  const foundation::DateTime now = state_.clock.now().toUtc();
  if (project.createdAt.microsecondsSinceEpoch() == 0) project.createdAt = now;
  for (BackendTaskStage& stage : project.stages) {
    if (stage.id == 0) stage.id = nextStageId();
    stage.createdAt = stage.updatedAt = project.createdAt;
  }
  for (BackendProjectMember& member : project.members) {
    if (member.id == 0) member.id = nextMemberId();
    member.joinedAt = member.updatedAt = project.createdAt;
  }
  const qint64 id = project.id;
  BackendTaskProject& stored = projects_[id] = std::move(project);
  touch(stored);
  return stored;
}

BackendTaskProject* TaskStore::project(qint64 id) {
  const auto it = projects_.find(id);
  return it == projects_.end() ? nullptr : &it->second;
}

BackendTaskProject* TaskStore::projectForMember(qint64 id, qint64 userId) {
  BackendTaskProject* found = project(id);
  if (!found) return nullptr;
  for (const BackendProjectMember& m : found->members) {
    if (m.userId == userId) return found;
  }
  return nullptr;
}

void TaskStore::touch(BackendTaskProject& project, const QSet<qint64>& formerMembers) {
  project.version = ++version_;
  project.updatedAt = state_.clock.now().toUtc();
  QSet<qint64> users = formerMembers;
  for (const BackendProjectMember& m : project.members) users.insert(m.userId);
  nudge(users);
}

// ---- JSON forms ----------------------------------------------------------------------------------------

Json TaskStore::taskJson(const BackendTask& task) const {
  // The ancestors' ids, root first, give the path and the depth.
  QStringList path{QString::number(task.id)};
  std::optional<qint64> parent = task.parentTaskId;
  for (int guard = 0; parent && guard < 32; ++guard) {
    path.prepend(QString::number(*parent));
    const auto it = tasks_.find(*parent);
    parent = it == tasks_.end() ? std::nullopt : it->second.parentTaskId;
  }
  int subtaskTotal = 0;
  int subtaskDone = 0;
  for (const auto& [id, other] : tasks_) {
    if (other.deleted || other.parentTaskId != task.id) continue;
    ++subtaskTotal;
    if (other.status == u"DONE") ++subtaskDone;
  }
  Json participants = Json::array();
  for (const BackendTaskParticipant& p : task.participants) participants.push_back(participantJson(p));
  Json checklist = Json::array();
  int done = 0;
  for (const BackendChecklistItem& item : task.checklist) {
    checklist.push_back(itemJson(task.id, item));
    if (item.isDone) ++done;
  }
  Json tagIds = Json::array();
  for (const qint64 id : task.tagIds) tagIds.push_back(id);
  const bool overdue = task.dueAt && task.status != u"DONE" && task.dueAt->isBefore(state_.clock.now());
  Json j = Json::object();
  j["id"] = task.id;
  j["workspaceId"] = task.workspaceId;
  j["projectId"] = optionalInt(task.projectId);
  j["stageId"] = optionalInt(task.stageId);
  j["parentTaskId"] = optionalInt(task.parentTaskId);
  j["path"] = wireText(path.join(u'.'));
  j["depth"] = path.size() - 1;
  j["title"] = wireText(task.title);
  j["description"] = wireText(task.description);
  j["status"] = wireText(task.status);
  j["priority"] = wireText(task.priority);
  j["creatorId"] = task.creatorId;
  j["assigneeId"] = optionalInt(task.assigneeId);
  j["scopeType"] = wireText(task.scopeType);
  j["scopeId"] = optionalInt(task.scopeId);
  j["isConfidential"] = task.isConfidential;
  j["needsAcceptance"] = task.needsAcceptance;
  j["allowAssigneeReschedule"] = task.allowAssigneeReschedule;
  j["overdue"] = overdue;
  j["startAt"] = optionalTime(task.startAt);
  j["dueAt"] = optionalTime(task.dueAt);
  j["completedAt"] = optionalTime(task.completedAt);
  j["resultText"] = wireText(task.resultText);
  j["returnedCount"] = task.returnedCount;
  j["subtaskTotal"] = subtaskTotal;
  j["subtaskDone"] = subtaskDone;
  j["boardRank"] = wireText(task.boardRank);
  j["chatId"] = nullptr;
  j["templateId"] = optionalInt(task.templateId);
  j["participants"] = participants;
  j["checklist"] = checklist;
  j["checklistTotal"] = task.checklist.size();
  j["checklistDone"] = done;
  j["tagIds"] = tagIds;
  j["links"] = Json::array();
  j["createdAt"] = wireTime(task.createdAt);
  j["updatedAt"] = wireTime(task.updatedAt);
  return j;
}

Json TaskStore::itemJson(qint64 taskId, const BackendChecklistItem& item) {
  Json j = Json::object();
  j["id"] = item.id;
  j["taskId"] = taskId;
  j["title"] = wireText(item.title);
  j["assigneeId"] = optionalInt(item.assigneeId);
  j["isDone"] = item.isDone;
  j["doneBy"] = optionalInt(item.doneBy);
  j["doneAt"] = optionalTime(item.doneAt);
  j["sortOrder"] = item.sortOrder;
  j["createdAt"] = wireTime(item.createdAt);
  j["updatedAt"] = wireTime(item.updatedAt);
  return j;
}

Json TaskStore::participantJson(const BackendTaskParticipant& participant) {
  Json j = Json::object();
  j["userId"] = participant.userId;
  j["role"] = wireText(participant.role);
  j["addedBy"] = optionalInt(participant.addedBy);
  j["createdAt"] = wireTime(participant.createdAt);
  return j;
}

Json TaskStore::tagJson(const BackendTaskTag& tag) {
  Json j = Json::object();
  j["id"] = tag.id;
  j["workspaceId"] = tag.workspaceId;
  j["name"] = wireText(tag.name);
  j["color"] = wireText(tag.color);
  j["createdAt"] = wireTime(tag.createdAt);
  j["updatedAt"] = wireTime(tag.updatedAt);
  return j;
}

Json TaskStore::projectJson(const BackendTaskProject& project) {
  Json j = Json::object();
  j["id"] = project.id;
  j["workspaceId"] = project.workspaceId;
  j["parentProjectId"] = nullptr;
  j["path"] = QString::number(project.id).toStdString();
  j["depth"] = 0;
  j["name"] = wireText(project.name);
  j["description"] = wireText(project.description);
  j["ownerType"] = wireText(project.ownerType);
  j["ownerId"] = optionalInt(project.ownerId);
  j["leadUserId"] = optionalInt(project.leadUserId);
  j["status"] = wireText(project.status);
  j["startsOn"] = optionalTime(project.startsOn);
  j["dueOn"] = optionalTime(project.dueOn);
  j["createdAt"] = wireTime(project.createdAt);
  j["updatedAt"] = wireTime(project.updatedAt);
  return j;
}

Json TaskStore::stageJson(qint64 projectId, const BackendTaskStage& stage) {
  Json j = Json::object();
  j["id"] = stage.id;
  j["projectId"] = projectId;
  j["name"] = wireText(stage.name);
  j["color"] = wireText(stage.color);
  j["sortOrder"] = stage.sortOrder;
  j["isDefault"] = stage.isDefault;
  j["createdAt"] = wireTime(stage.createdAt);
  j["updatedAt"] = wireTime(stage.updatedAt);
  return j;
}

Json TaskStore::memberJson(const BackendProjectMember& member) {
  Json j = Json::object();
  j["userId"] = member.userId;
  j["role"] = wireText(member.role);
  j["addedBy"] = optionalInt(member.addedBy);
  j["joinedAt"] = wireTime(member.joinedAt);
  return j;
}

Json TaskStore::memberSyncJson(qint64 projectId, const BackendProjectMember& member) {
  Json j = Json::object();
  j["id"] = member.id;
  j["projectId"] = projectId;
  j["userId"] = member.userId;
  j["role"] = wireText(member.role);
  j["addedBy"] = optionalInt(member.addedBy);
  j["joinedAt"] = wireTime(member.joinedAt);
  j["updatedAt"] = wireTime(member.updatedAt);
  return j;
}

// ---- replayed requests ---------------------------------------------------------------------------------

std::optional<BackendReply> TaskStore::replayed(qint64 userId, const std::optional<QString>& key) const {
  if (!key || key->isEmpty()) return std::nullopt;
  const auto it = replies_.constFind(replyKey(userId, *key));
  if (it == replies_.constEnd()) return std::nullopt;
  return *it;
}

BackendReply TaskStore::remember(qint64 userId, const std::optional<QString>& key, BackendReply reply) {
  if (key && !key->isEmpty() && reply.status >= 200 && reply.status < 300) {
    replies_.insert(replyKey(userId, *key), reply);
  }
  return reply;
}

}  // namespace halvoren::testing
