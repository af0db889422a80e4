#include "tests/support/backend/task_project_routes.h"

#include "foundation/async/clock.h"

#include <algorithm>

namespace halvoren::testing {

using foundation::Json;
using namespace Qt::StringLiterals;

namespace {

bool isProjectRole(const std::optional<QString>& role) {
  return role && (*role == u"LEAD"_s || *role == u"MEMBER"_s || *role == u"OBSERVER"_s);
}

void renumberStages(BackendTaskProject& project) {
  for (qsizetype i = 0; i < project.stages.size(); ++i) project.stages[i].sortOrder = static_cast<int>(i);
}

}  // namespace

QList<BackendTaskStage> TaskProjectRoutes::defaultStages() {
  return {BackendTaskStage{.name = u"To do"_s, .sortOrder = 0, .isDefault = true},
          BackendTaskStage{.name = u"In progress"_s, .sortOrder = 1},
          BackendTaskStage{.name = u"Done"_s, .sortOrder = 2}};
}

bool TaskProjectRoutes::isLead(const BackendTaskProject& project, qint64 userId) {
  return std::any_of(project.members.begin(), project.members.end(), [&](const BackendProjectMember& m) {
    return m.userId == userId && m.role == u"LEAD"_s;
  });
}

std::optional<BackendReply> TaskProjectRoutes::route(const BackendCall& call) {
  const std::optional<QString> key =
      call.request().method != u"GET"_s ? call.header("Idempotency-Key") : std::nullopt;
  std::optional<BackendReply> reply = dispatch(call);
  if (reply && key) return store_.remember(call.userId(), key, std::move(*reply));
  return reply;
}

std::optional<BackendReply> TaskProjectRoutes::dispatch(const BackendCall& call) {
  if (call.match("POST", "tasks/projects")) return create(call);
  if (call.match("GET", "tasks/projects")) return list(call);
  const QStringList segments = call.request().path.split(u'/');
  // "", "api", "v1", "tasks", "projects", "<id>", ...
  if (segments.size() < 6 || segments[3] != u"tasks"_s || segments[4] != u"projects"_s) return std::nullopt;
  bool isId = false;
  const qint64 projectId = segments[5].toLongLong(&isId);
  if (!isId) return std::nullopt;
  if (std::optional<BackendReply> first = store_.replayed(call.userId(), call.header("Idempotency-Key"))) {
    if (call.request().method != u"GET"_s) return first;
  }
  BackendTaskProject* project = store_.projectForMember(projectId, call.userId());
  if (!project) return state_.fail(404, u"TASKS.PROJECT_NOT_FOUND"_s, u"Project not found"_s);
  const bool reading = call.request().method == u"GET"_s;
  if (!reading && !isLead(*project, call.userId()))
    return state_.fail(403, u"TASKS.FORBIDDEN"_s, u"Only a lead may change this project"_s);

  if (call.match("GET", "tasks/projects/#")) return state_.ok(TaskStore::projectJson(*project));
  if (call.match("PATCH", "tasks/projects/#")) return update(call, *project);
  if (call.match("GET", "tasks/projects/#/members")) return listMembers(*project);
  if (call.match("POST", "tasks/projects/#/members")) return addMember(call, *project);
  if (auto a = call.match("PATCH", "tasks/projects/#/members/#"))
    return updateMember(call, *project, a->id(1));
  if (auto a = call.match("DELETE", "tasks/projects/#/members/#")) return removeMember(*project, a->id(1));
  if (call.match("GET", "tasks/projects/#/stages")) return listStages(*project);
  if (call.match("POST", "tasks/projects/#/stages")) return addStage(call, *project);
  if (call.match("POST", "tasks/projects/#/stages/reorder")) return reorderStages(call, *project);
  if (auto a = call.match("PATCH", "tasks/projects/#/stages/#")) return updateStage(call, *project, a->id(1));
  if (auto a = call.match("DELETE", "tasks/projects/#/stages/#")) return removeStage(*project, a->id(1));
  return std::nullopt;
}

BackendReply TaskProjectRoutes::create(const BackendCall& call) {
  if (std::optional<BackendReply> first = store_.replayed(call.userId(), call.header("Idempotency-Key")))
    return *first;
  const std::optional<Json> body = call.body();
  const std::optional<QString> name = body ? jsonText(*body, "name") : std::nullopt;
  if (!name || name->trimmed().isEmpty())
    return state_.fail(400, u"REQUEST.INVALID"_s, u"name is required"_s);
  BackendTaskProject project;
  project.workspaceId = call.workspaceId();
  project.name = name->trimmed();
  project.description = jsonText(*body, "description");
  project.ownerType = jsonText(*body, "ownerType").value_or(u"WORKSPACE"_s);
  project.ownerId = jsonInt(*body, "ownerId");
  project.leadUserId = jsonInt(*body, "leadUserId").value_or(call.userId());
  if (!state_.membership(*project.leadUserId, call.workspaceId()))
    return state_.fail(400, u"TASKS.PARTICIPANT_INVALID"_s, u"Not a member of this workspace"_s);
  project.stages = defaultStages();
  project.members.append(BackendProjectMember{.userId = call.userId(), .role = u"LEAD"_s});
  if (*project.leadUserId != call.userId())
    project.members.append(
        BackendProjectMember{.userId = *project.leadUserId, .role = u"LEAD"_s, .addedBy = call.userId()});
  const BackendTaskProject& stored = store_.addProject(std::move(project));
  return state_.ok(TaskStore::projectJson(stored));
}

BackendReply TaskProjectRoutes::list(const BackendCall& call) {
  Json items = Json::array();
  for (const auto& [id, project] : store_.projects()) {
    if (project.workspaceId != call.workspaceId()) continue;
    if (std::any_of(project.members.begin(), project.members.end(),
                    [&](const BackendProjectMember& m) { return m.userId == call.userId(); })) {
      items.push_back(TaskStore::projectJson(project));
    }
  }
  return state_.page(items, std::nullopt, false);
}

BackendReply TaskProjectRoutes::update(const BackendCall& call, BackendTaskProject& project) {
  const std::optional<Json> body = call.body();
  if (!body) return state_.fail(400, u"REQUEST.INVALID"_s, u"A JSON object is required"_s);
  const std::optional<QString> status = jsonText(*body, "status");
  if (status && *status != u"ACTIVE"_s && *status != u"COMPLETED"_s && *status != u"ARCHIVED"_s)
    return state_.fail(400, u"REQUEST.INVALID"_s, u"Unknown status"_s);
  if (const std::optional<QString> name = jsonText(*body, "name")) {
    if (name->trimmed().isEmpty()) return state_.fail(400, u"REQUEST.INVALID"_s, u"name must not be empty"_s);
    project.name = name->trimmed();
  }
  if (auto v = jsonText(*body, "description")) project.description = *v;
  if (auto v = jsonInt(*body, "leadUserId")) project.leadUserId = *v;
  if (status) project.status = *status;
  store_.touch(project);
  return state_.ok(TaskStore::projectJson(project));
}

BackendReply TaskProjectRoutes::listMembers(BackendTaskProject& project) {
  Json items = Json::array();
  for (const BackendProjectMember& m : project.members) items.push_back(TaskStore::memberJson(m));
  return state_.ok(items);
}

BackendReply TaskProjectRoutes::addMember(const BackendCall& call, BackendTaskProject& project) {
  const std::optional<Json> body = call.body();
  const std::optional<qint64> userId = body ? jsonInt(*body, "userId") : std::nullopt;
  const std::optional<QString> role = body ? jsonText(*body, "role") : std::nullopt;
  if (!userId || !isProjectRole(role))
    return state_.fail(400, u"REQUEST.INVALID"_s, u"userId and role are required"_s);
  if (!state_.membership(*userId, call.workspaceId()))
    return state_.fail(400, u"TASKS.PARTICIPANT_INVALID"_s, u"Not a member of this workspace"_s);
  for (const BackendProjectMember& m : project.members) {
    if (m.userId == *userId) return state_.fail(409, u"TASKS.ALREADY_MEMBER"_s, u"Already a member"_s);
  }
  const foundation::DateTime now = state_.clock.now().toUtc();
  project.members.append(
      BackendProjectMember{store_.nextMemberId(), *userId, *role, call.userId(), now, now});
  const BackendProjectMember added = project.members.last();
  store_.touch(project);
  return state_.ok(TaskStore::memberJson(added));
}

BackendReply TaskProjectRoutes::updateMember(const BackendCall& call, BackendTaskProject& project,
                                             qint64 userId) {
  const std::optional<Json> body = call.body();
  const std::optional<QString> role = body ? jsonText(*body, "role") : std::nullopt;
  if (!isProjectRole(role)) return state_.fail(400, u"REQUEST.INVALID"_s, u"role is required"_s);
  for (BackendProjectMember& m : project.members) {
    if (m.userId != userId) continue;
    m.role = *role;
    m.updatedAt = state_.clock.now().toUtc();
    const BackendProjectMember changed = m;
    store_.touch(project);
    return state_.ok(TaskStore::memberJson(changed));
  }
  return state_.fail(404, u"TASKS.MEMBER_NOT_FOUND"_s, u"Not a member"_s);
}

BackendReply TaskProjectRoutes::removeMember(BackendTaskProject& project, qint64 userId) {
  const auto it = std::find_if(project.members.begin(), project.members.end(),
                               [&](const BackendProjectMember& m) { return m.userId == userId; });
  if (it == project.members.end()) return state_.fail(404, u"TASKS.MEMBER_NOT_FOUND"_s, u"Not a member"_s);
  // The project keeps at least one lead.
  const auto leads = std::count_if(project.members.begin(), project.members.end(),
                                   [](const BackendProjectMember& m) { return m.role == u"LEAD"_s; });
  if (it->role == u"LEAD"_s && leads == 1)
    return state_.fail(409, u"TASKS.LAST_LEAD"_s, u"A project needs a lead"_s);
  const qint64 memberId = it->id;
  project.members.erase(it);
  store_.touch(project, {userId});
  project.removedMembers.append(BackendProjectRemoval{memberId, userId, project.version});
  return state_.ok(nullptr);
}

BackendReply TaskProjectRoutes::listStages(BackendTaskProject& project) {
  Json items = Json::array();
  for (const BackendTaskStage& s : project.stages) items.push_back(TaskStore::stageJson(project.id, s));
  return state_.ok(items);
}

BackendReply TaskProjectRoutes::addStage(const BackendCall& call, BackendTaskProject& project) {
  const std::optional<Json> body = call.body();
  const std::optional<QString> name = body ? jsonText(*body, "name") : std::nullopt;
  if (!name || name->trimmed().isEmpty())
    return state_.fail(400, u"REQUEST.INVALID"_s, u"name is required"_s);
  const foundation::DateTime now = state_.clock.now().toUtc();
  BackendTaskStage stage{store_.nextStageId(), name->trimmed(), jsonText(*body, "color"), 0, false, now, now};
  const qsizetype at = std::clamp<qsizetype>(jsonInt(*body, "sortOrder").value_or(project.stages.size()), 0,
                                             project.stages.size());
  project.stages.insert(at, stage);
  renumberStages(project);
  store_.touch(project);
  return state_.ok(TaskStore::stageJson(project.id, project.stages[at]));
}

BackendReply TaskProjectRoutes::updateStage(const BackendCall& call, BackendTaskProject& project,
                                            qint64 stageId) {
  const auto it = std::find_if(project.stages.begin(), project.stages.end(),
                               [&](const BackendTaskStage& s) { return s.id == stageId; });
  if (it == project.stages.end()) return state_.fail(404, u"TASKS.STAGE_NOT_FOUND"_s, u"Stage not found"_s);
  const std::optional<Json> body = call.body();
  if (!body) return state_.fail(400, u"REQUEST.INVALID"_s, u"A JSON object is required"_s);
  if (const std::optional<QString> name = jsonText(*body, "name")) {
    if (name->trimmed().isEmpty()) return state_.fail(400, u"REQUEST.INVALID"_s, u"name must not be empty"_s);
    it->name = name->trimmed();
  }
  if (auto v = jsonText(*body, "color")) it->color = *v;
  if (jsonBool(*body, "isDefault").value_or(false)) {
    for (BackendTaskStage& s : project.stages) s.isDefault = s.id == stageId;
  }
  it->updatedAt = state_.clock.now().toUtc();
  if (const std::optional<qint64> order = jsonInt(*body, "sortOrder")) {
    const BackendTaskStage moved = *it;
    project.stages.erase(it);
    project.stages.insert(std::clamp<qsizetype>(*order, 0, project.stages.size()), moved);
  }
  renumberStages(project);
  store_.touch(project);
  for (const BackendTaskStage& s : project.stages) {
    if (s.id == stageId) return state_.ok(TaskStore::stageJson(project.id, s));
  }
  return state_.ok(nullptr);
}

BackendReply TaskProjectRoutes::removeStage(BackendTaskProject& project, qint64 stageId) {
  const auto it = std::find_if(project.stages.begin(), project.stages.end(),
                               [&](const BackendTaskStage& s) { return s.id == stageId; });
  if (it == project.stages.end()) return state_.fail(404, u"TASKS.STAGE_NOT_FOUND"_s, u"Stage not found"_s);
  if (project.stages.size() == 1)
    return state_.fail(409, u"TASKS.LAST_STAGE"_s, u"A board keeps at least one stage"_s);
  for (const auto& [id, task] : store_.tasks()) {
    if (!task.deleted && task.stageId == stageId)
      return state_.fail(409, u"TASKS.STAGE_NOT_EMPTY"_s, u"Move the stage's tasks first"_s);
  }
  const bool wasDefault = it->isDefault;
  project.stages.erase(it);
  if (wasDefault) project.stages.first().isDefault = true;
  renumberStages(project);
  store_.touch(project);
  project.removedStages.append(BackendProjectRemoval{stageId, 0, project.version});
  return state_.ok(nullptr);
}

BackendReply TaskProjectRoutes::reorderStages(const BackendCall& call, BackendTaskProject& project) {
  const std::optional<Json> body = call.body();
  const std::optional<QList<qint64>> order = body ? jsonIntList(*body, "stageIds") : std::nullopt;
  // The new order names every stage of the board exactly once.
  QList<qint64> current;
  for (const BackendTaskStage& s : project.stages) current.append(s.id);
  QList<qint64> sortedOrder = order.value_or(QList<qint64>());
  std::sort(sortedOrder.begin(), sortedOrder.end());
  std::sort(current.begin(), current.end());
  if (!order || sortedOrder != current)
    return state_.fail(400, u"REQUEST.INVALID"_s, u"stageIds must list every stage once"_s);
  QList<BackendTaskStage> reordered;
  for (const qint64 id : *order) {
    for (const BackendTaskStage& s : project.stages) {
      if (s.id == id) reordered.append(s);
    }
  }
  project.stages = reordered;
  renumberStages(project);
  store_.touch(project);
  return listStages(project);
}

}  // namespace halvoren::testing
