#include "tests/support/backend/task_routes.h"

#include "foundation/async/clock.h"

#include <algorithm>

namespace halvoren::testing {

using foundation::Json;
using namespace Qt::StringLiterals;

namespace {

constexpr int kTaskListPage = 50;

std::optional<foundation::DateTime> jsonInstant(const Json& body, const char* key) {
  const std::optional<QString> text = jsonText(body, key);
  if (!text) return std::nullopt;
  return foundation::DateTime::tryParse(*text);
}

// The status an action leads to from `status`; none when the action is not open from there.
std::optional<QString> statusAfter(const QString& action, const QString& status, bool needsAcceptance) {
  const bool open = status == u"NEW"_s || status == u"IN_PROGRESS"_s;
  if (action == u"START"_s && status == u"NEW"_s) return u"IN_PROGRESS"_s;
  if (action == u"COMPLETE"_s && open) return needsAcceptance ? u"PENDING_REVIEW"_s : u"DONE"_s;
  if (action == u"DEFER"_s && open) return u"DEFERRED"_s;
  if (action == u"RESUME"_s && status == u"DEFERRED"_s) return u"IN_PROGRESS"_s;
  if (action == u"ACCEPT"_s && status == u"PENDING_REVIEW"_s) return u"DONE"_s;
  if (action == u"RETURN"_s && status == u"PENDING_REVIEW"_s) return u"IN_PROGRESS"_s;
  if (action == u"REOPEN"_s && status == u"DONE"_s) return u"IN_PROGRESS"_s;
  return std::nullopt;
}

// The key is in the body with null: a request to clear that field.
bool clears(const Json& body, const char* key) {
  const auto it = body.find(key);
  return it != body.end() && it->is_null();
}

bool isOneOf(const std::optional<QString>& value, std::initializer_list<const char16_t*> allowed) {
  if (!value) return true;
  for (const char16_t* a : allowed) {
    if (*value == QStringView(a)) return true;
  }
  return false;
}

}  // namespace

std::optional<BackendReply> TaskRoutes::route(const BackendCall& call) {
  // A change repeated with a key already answered gets that answer and nothing happens again.
  const bool isChange = call.request().method != u"GET"_s;
  const std::optional<QString> key = isChange ? call.header("Idempotency-Key") : std::nullopt;
  if (std::optional<BackendReply> first = store_.replayed(call.userId(), key)) {
    if (call.request().path.startsWith(u"/api/v1/tasks"_s)) return first;
  }
  std::optional<BackendReply> reply = dispatch(call);
  if (reply && key) return store_.remember(call.userId(), key, std::move(*reply));
  return reply;
}

std::optional<BackendReply> TaskRoutes::dispatch(const BackendCall& call) {
  if (call.match("POST", "tasks")) return create(call);
  if (call.match("GET", "tasks")) return list(call);
  if (auto a = call.match("GET", "tasks/#")) return get(call, a->id(0));
  if (auto a = call.match("GET", "tasks/#/activity")) return activity(call, a->id(0));
  if (auto a = call.match("PATCH", "tasks/#")) return update(call, a->id(0));
  if (auto a = call.match("DELETE", "tasks/#")) return remove(call, a->id(0));
  if (auto a = call.match("POST", "tasks/#/status")) return changeStatus(call, a->id(0));
  if (auto a = call.match("POST", "tasks/#/delegate")) return delegate(call, a->id(0));
  if (auto a = call.match("PUT", "tasks/#/participants")) return replaceParticipants(call, a->id(0));
  if (auto a = call.match("PUT", "tasks/#/tags")) return replaceTags(call, a->id(0));
  if (auto a = call.match("POST", "tasks/#/checklist")) return addItem(call, a->id(0));
  if (auto a = call.match("PATCH", "tasks/#/checklist/#")) return updateItem(call, a->id(0), a->id(1));
  if (auto a = call.match("DELETE", "tasks/#/checklist/#")) return removeItem(call, a->id(0), a->id(1));
  return std::nullopt;
}

BackendReply TaskRoutes::notFound() { return state_.fail(404, u"TASKS.NOT_FOUND"_s, u"Task not found"_s); }

std::optional<qint64> TaskRoutes::strangerAmong(const BackendCall& call, const QList<qint64>& userIds) const {
  for (const qint64 id : userIds) {
    if (!state_.membership(id, call.workspaceId())) return id;
  }
  return std::nullopt;
}

BackendReply TaskRoutes::create(const BackendCall& call) {
  const std::optional<Json> body = call.body();
  const std::optional<QString> title = body ? jsonText(*body, "title") : std::nullopt;
  if (!title || title->trimmed().isEmpty())
    return state_.fail(400, u"REQUEST.INVALID"_s, u"title is required"_s);
  const std::optional<QString> priority = jsonText(*body, "priority");
  const std::optional<QString> scopeType = jsonText(*body, "scopeType");
  if (!isOneOf(priority, {u"LOW", u"NORMAL", u"HIGH"}) ||
      !isOneOf(scopeType, {u"NONE", u"MINISTRY", u"GROUP"}))
    return state_.fail(400, u"REQUEST.INVALID"_s, u"Unknown priority or scope"_s);

  BackendTask task;
  task.workspaceId = call.workspaceId();
  task.title = *title;
  task.description = jsonText(*body, "description");
  task.creatorId = call.userId();
  task.assigneeId = jsonInt(*body, "assigneeId").value_or(call.userId());
  task.priority = priority.value_or(u"NORMAL"_s);
  task.scopeType = scopeType.value_or(u"NONE"_s);
  task.scopeId = jsonInt(*body, "scopeId");
  task.isConfidential = jsonBool(*body, "isConfidential").value_or(false);
  task.needsAcceptance = jsonBool(*body, "needsAcceptance").value_or(false);
  task.allowAssigneeReschedule = jsonBool(*body, "allowAssigneeReschedule").value_or(false);
  task.startAt = jsonInstant(*body, "startAt");
  task.dueAt = jsonInstant(*body, "dueAt");
  task.boardRank = jsonText(*body, "boardRank");
  const QList<qint64> coExecutors = jsonIntList(*body, "coExecutorIds").value_or(QList<qint64>());
  const QList<qint64> observers = jsonIntList(*body, "observerIds").value_or(QList<qint64>());
  QList<qint64> people = coExecutors + observers;
  people.append(*task.assigneeId);
  if (strangerAmong(call, people))
    return state_.fail(400, u"TASKS.PARTICIPANT_INVALID"_s, u"Not a member of this workspace"_s);
  for (const qint64 id : coExecutors) task.participants.append({id, u"CO_EXECUTOR"_s, call.userId(), {}});
  for (const qint64 id : observers) task.participants.append({id, u"OBSERVER"_s, call.userId(), {}});

  if (const std::optional<qint64> parentId = jsonInt(*body, "parentTaskId")) {
    const BackendTask* parent = store_.taskForViewer(*parentId, call.userId());
    if (!parent) return notFound();
    task.parentTaskId = parent->id;
    task.projectId = parent->projectId;
  }
  if (const std::optional<qint64> projectId = jsonInt(*body, "projectId")) task.projectId = projectId;
  if (task.projectId) {
    BackendTaskProject* project = store_.projectForMember(*task.projectId, call.userId());
    if (!project) return state_.fail(404, u"TASKS.PROJECT_NOT_FOUND"_s, u"Project not found"_s);
    task.stageId = jsonInt(*body, "stageId");
    if (!task.stageId) {
      for (const BackendTaskStage& stage : project->stages) {
        if (stage.isDefault) task.stageId = stage.id;
      }
    }
  }
  const BackendTask& stored = store_.addTask(std::move(task));
  return state_.ok(store_.taskJson(stored));
}

BackendReply TaskRoutes::list(const BackendCall& call) {
  const qint64 after = call.query(u"cursor"_s).value_or(u"0"_s).toLongLong();
  const qint64 size = std::clamp<qint64>(call.queryInt(u"size"_s).value_or(kTaskListPage), 1, 200);
  Json items = Json::array();
  qint64 last = 0;
  bool hasMore = false;
  for (const auto& [id, task] : store_.tasks()) {
    if (id <= after || task.workspaceId != call.workspaceId() || !TaskStore::sees(task, call.userId()))
      continue;
    if (static_cast<qint64>(items.size()) == size) {
      hasMore = true;
      break;
    }
    items.push_back(store_.taskJson(task));
    last = id;
  }
  return state_.page(items, hasMore ? std::optional(QString::number(last)) : std::nullopt, hasMore);
}

BackendReply TaskRoutes::get(const BackendCall& call, qint64 taskId) {
  const BackendTask* task = store_.taskForViewer(taskId, call.userId());
  return task ? state_.ok(store_.taskJson(*task)) : notFound();
}

BackendReply TaskRoutes::activity(const BackendCall& call, qint64 taskId) {
  const BackendTask* task = store_.taskForViewer(taskId, call.userId());
  if (!task) return notFound();
  const Json created{
      {"id", task->id},    {"taskId", task->id},        {"actorId", task->creatorId},
      {"kind", "CREATED"}, {"payload", Json::object()}, {"createdAt", wireTime(task->createdAt)}};
  return state_.page(Json::array({created}), std::nullopt, false);
}

BackendReply TaskRoutes::update(const BackendCall& call, qint64 taskId) {
  BackendTask* task = store_.taskForViewer(taskId, call.userId());
  if (!task) return notFound();
  const std::optional<Json> body = call.body();
  if (!body) return state_.fail(400, u"REQUEST.INVALID"_s, u"A JSON object is required"_s);
  const std::optional<QString> priority = jsonText(*body, "priority");
  const std::optional<QString> scopeType = jsonText(*body, "scopeType");
  if (!isOneOf(priority, {u"LOW", u"NORMAL", u"HIGH"}) ||
      !isOneOf(scopeType, {u"NONE", u"MINISTRY", u"GROUP"}))
    return state_.fail(400, u"REQUEST.INVALID"_s, u"Unknown priority or scope"_s);
  if (const std::optional<QString> title = jsonText(*body, "title"); title && title->trimmed().isEmpty())
    return state_.fail(400, u"REQUEST.INVALID"_s, u"title must not be empty"_s);
  if (const std::optional<qint64> parentId = jsonInt(*body, "parentTaskId")) {
    // A task cannot go under itself or under one of its own subtasks.
    for (std::optional<qint64> up = parentId; up;
         up = store_.task(*up) ? store_.task(*up)->parentTaskId : std::nullopt) {
      if (*up == taskId) return state_.fail(409, u"TASKS.CYCLE"_s, u"A task cannot be its own ancestor"_s);
    }
    if (!store_.taskForViewer(*parentId, call.userId())) return notFound();
  }
  // A move to another project lands in that project's default stage unless the body names a stage.
  std::optional<std::optional<qint64>> movedStage;
  const std::optional<qint64> projectId = jsonInt(*body, "projectId");
  if (projectId && projectId != task->projectId) {
    BackendTaskProject* project = store_.projectForMember(*projectId, call.userId());
    if (!project) return state_.fail(404, u"TASKS.PROJECT_NOT_FOUND"_s, u"Project not found"_s);
    movedStage = std::optional<qint64>();
    for (const BackendTaskStage& stage : project->stages) {
      if (stage.isDefault) movedStage = stage.id;
    }
  } else if (clears(*body, "projectId") && task->projectId) {
    movedStage = std::optional<qint64>();
  }
  const QSet<qint64> before = store_.viewersOf(*task);
  if (auto v = jsonText(*body, "title")) task->title = *v;
  if (auto v = jsonText(*body, "description")) task->description = *v;
  if (clears(*body, "description")) task->description.reset();
  if (priority) task->priority = *priority;
  if (scopeType) task->scopeType = *scopeType;
  if (auto v = jsonInt(*body, "scopeId")) task->scopeId = *v;
  if (clears(*body, "scopeId")) task->scopeId.reset();
  if (auto v = jsonInstant(*body, "dueAt")) task->dueAt = *v;
  if (clears(*body, "dueAt")) task->dueAt.reset();
  if (auto v = jsonInstant(*body, "startAt")) task->startAt = *v;
  if (clears(*body, "startAt")) task->startAt.reset();
  if (movedStage) task->stageId = *movedStage;
  if (auto v = jsonInt(*body, "stageId")) task->stageId = *v;
  if (clears(*body, "stageId")) task->stageId.reset();
  if (auto v = jsonText(*body, "boardRank")) task->boardRank = *v;
  if (clears(*body, "boardRank")) task->boardRank.reset();
  if (auto v = jsonInt(*body, "parentTaskId")) task->parentTaskId = *v;
  if (projectId) task->projectId = *projectId;
  if (clears(*body, "projectId")) task->projectId.reset();
  if (auto v = jsonBool(*body, "isConfidential")) task->isConfidential = *v;
  if (auto v = jsonBool(*body, "needsAcceptance")) task->needsAcceptance = *v;
  if (auto v = jsonBool(*body, "allowAssigneeReschedule")) task->allowAssigneeReschedule = *v;
  store_.touch(*task, before);
  return state_.ok(store_.taskJson(*task));
}

BackendReply TaskRoutes::changeStatus(const BackendCall& call, qint64 taskId) {
  BackendTask* task = store_.taskForViewer(taskId, call.userId());
  if (!task) return notFound();
  const std::optional<Json> body = call.body();
  const QString action = body ? jsonText(*body, "action").value_or(QString()) : QString();
  const std::optional<QString> next = statusAfter(action, task->status, task->needsAcceptance);
  if (!next) {
    return state_.fail(409, u"TASKS.INVALID_TRANSITION"_s,
                       QStringLiteral("%1 is not possible from %2").arg(action, task->status));
  }
  // Accepting or returning a finished task is its creator's decision.
  if ((action == u"ACCEPT"_s || action == u"RETURN"_s) && task->creatorId != call.userId())
    return state_.fail(403, u"TASKS.FORBIDDEN"_s, u"Only the creator may review this task"_s);
  const QSet<qint64> before = store_.viewersOf(*task);
  if (action == u"RETURN"_s) ++task->returnedCount;
  task->status = *next;
  task->completedAt = *next == u"DONE"_s ? std::optional(state_.clock.now().toUtc()) : std::nullopt;
  if (action == u"COMPLETE"_s) task->resultText = jsonText(*body, "resultText");
  store_.touch(*task, before);
  return state_.ok(store_.taskJson(*task));
}

BackendReply TaskRoutes::delegate(const BackendCall& call, qint64 taskId) {
  BackendTask* task = store_.taskForViewer(taskId, call.userId());
  if (!task) return notFound();
  const std::optional<Json> body = call.body();
  const std::optional<qint64> assignee = body ? jsonInt(*body, "assigneeId") : std::nullopt;
  if (!assignee) return state_.fail(400, u"REQUEST.INVALID"_s, u"assigneeId is required"_s);
  if (strangerAmong(call, {*assignee}))
    return state_.fail(400, u"TASKS.PARTICIPANT_INVALID"_s, u"Not a member of this workspace"_s);
  const QSet<qint64> before = store_.viewersOf(*task);
  task->assigneeId = *assignee;
  store_.touch(*task, before);
  return state_.ok(store_.taskJson(*task));
}

BackendReply TaskRoutes::remove(const BackendCall& call, qint64 taskId) {
  BackendTask* task = store_.taskForViewer(taskId, call.userId());
  if (!task) return notFound();
  if (task->creatorId != call.userId())
    return state_.fail(403, u"TASKS.FORBIDDEN"_s, u"Only the creator may delete this task"_s);
  // Without cascade=true the subtasks outlive their parent as tasks of their own.
  store_.deleteTask(*task, call.query(u"cascade"_s) == u"true"_s);
  return state_.ok(nullptr);
}

BackendReply TaskRoutes::replaceParticipants(const BackendCall& call, qint64 taskId) {
  BackendTask* task = store_.taskForViewer(taskId, call.userId());
  if (!task) return notFound();
  const std::optional<Json> body = call.body();
  const std::optional<QList<qint64>> coExecutors = body ? jsonIntList(*body, "coExecutorIds") : std::nullopt;
  const std::optional<QList<qint64>> observers = body ? jsonIntList(*body, "observerIds") : std::nullopt;
  if (!coExecutors || !observers)
    return state_.fail(400, u"REQUEST.INVALID"_s, u"coExecutorIds and observerIds are required"_s);
  if (strangerAmong(call, *coExecutors + *observers))
    return state_.fail(400, u"TASKS.PARTICIPANT_INVALID"_s, u"Not a member of this workspace"_s);
  const QSet<qint64> before = store_.viewersOf(*task);
  // Who stays keeps the moment they joined.
  QList<BackendTaskParticipant> next;
  auto keep = [&](qint64 userId, const QString& role) {
    for (const BackendTaskParticipant& p : task->participants) {
      if (p.userId == userId && p.role == role) {
        next.append(p);
        return;
      }
    }
    next.append({userId, role, call.userId(), state_.clock.now().toUtc()});
  };
  for (const qint64 id : *coExecutors) keep(id, u"CO_EXECUTOR"_s);
  for (const qint64 id : *observers) keep(id, u"OBSERVER"_s);
  task->participants = next;
  store_.touch(*task, before);
  Json items = Json::array();
  for (const BackendTaskParticipant& p : task->participants) items.push_back(TaskStore::participantJson(p));
  return state_.ok(items);
}

BackendReply TaskRoutes::replaceTags(const BackendCall& call, qint64 taskId) {
  BackendTask* task = store_.taskForViewer(taskId, call.userId());
  if (!task) return notFound();
  const std::optional<Json> body = call.body();
  std::optional<QList<qint64>> tagIds = body ? jsonIntList(*body, "tagIds") : std::nullopt;
  if (!tagIds) return state_.fail(400, u"REQUEST.INVALID"_s, u"tagIds is required"_s);
  for (const qint64 id : *tagIds) {
    if (!store_.tag(id, call.workspaceId()))
      return state_.fail(404, u"TASKS.TAG_NOT_FOUND"_s, QStringLiteral("No tag %1 here").arg(id));
  }
  // New tags named by text join the set; a name the workspace already has means that tag.
  QStringList newTags;
  if (body->contains("newTags") && !(*body)["newTags"].is_null()) {
    if (!(*body)["newTags"].is_array()) return state_.fail(400, u"REQUEST.INVALID"_s, u"newTags is a list"_s);
    for (const Json& name : (*body)["newTags"]) {
      if (!name.is_string() || QString::fromStdString(name.get<std::string>()).trimmed().isEmpty())
        return state_.fail(400, u"REQUEST.INVALID"_s, u"A new tag needs a name"_s);
      newTags.append(QString::fromStdString(name.get<std::string>()).trimmed());
    }
  }
  for (const QString& name : newTags) {
    const BackendTaskTag* tag = store_.tagNamed(call.workspaceId(), name);
    if (!tag) tag = &store_.addTag(call.workspaceId(), name);
    tagIds->append(tag->id);
  }
  QList<qint64> unique;
  for (const qint64 id : *tagIds) {
    if (!unique.contains(id)) unique.append(id);
  }
  const QSet<qint64> before = store_.viewersOf(*task);
  task->tagIds = unique;
  store_.touch(*task, before);
  Json ids = Json::array();
  for (const qint64 id : task->tagIds) ids.push_back(id);
  return state_.ok(ids);
}

BackendReply TaskRoutes::addItem(const BackendCall& call, qint64 taskId) {
  BackendTask* task = store_.taskForViewer(taskId, call.userId());
  if (!task) return notFound();
  const std::optional<Json> body = call.body();
  const std::optional<QString> title = body ? jsonText(*body, "title") : std::nullopt;
  if (!title || title->trimmed().isEmpty())
    return state_.fail(400, u"REQUEST.INVALID"_s, u"title is required"_s);
  qint64 last = -1;
  for (const BackendChecklistItem& item : task->checklist) last = std::max(last, item.sortOrder);
  BackendChecklistItem item;
  item.id = store_.nextItemId();
  item.title = *title;
  item.assigneeId = jsonInt(*body, "assigneeId");
  item.sortOrder = jsonInt(*body, "sortOrder").value_or(last + 1);
  item.createdAt = item.updatedAt = state_.clock.now().toUtc();
  task->checklist.append(item);
  store_.touch(*task, store_.viewersOf(*task));
  return state_.ok(TaskStore::itemJson(task->id, item));
}

BackendReply TaskRoutes::updateItem(const BackendCall& call, qint64 taskId, qint64 itemId) {
  BackendTask* task = store_.taskForViewer(taskId, call.userId());
  if (!task) return notFound();
  auto it = std::find_if(task->checklist.begin(), task->checklist.end(),
                         [itemId](const BackendChecklistItem& i) { return i.id == itemId; });
  if (it == task->checklist.end())
    return state_.fail(404, u"TASKS.CHECKLIST_ITEM_NOT_FOUND"_s, u"Checklist item not found"_s);
  const std::optional<Json> body = call.body();
  if (!body) return state_.fail(400, u"REQUEST.INVALID"_s, u"A JSON object is required"_s);
  if (auto v = jsonText(*body, "title")) it->title = *v;
  if (auto v = jsonInt(*body, "assigneeId")) it->assigneeId = *v;
  if (auto v = jsonInt(*body, "sortOrder")) it->sortOrder = *v;
  if (auto v = jsonBool(*body, "isDone"); v && *v != it->isDone) {
    it->isDone = *v;
    it->doneBy = *v ? std::optional(call.userId()) : std::nullopt;
    it->doneAt = *v ? std::optional(state_.clock.now().toUtc()) : std::nullopt;
  }
  it->updatedAt = state_.clock.now().toUtc();
  const BackendChecklistItem changed = *it;
  store_.touch(*task, store_.viewersOf(*task));
  return state_.ok(TaskStore::itemJson(task->id, changed));
}

BackendReply TaskRoutes::removeItem(const BackendCall& call, qint64 taskId, qint64 itemId) {
  BackendTask* task = store_.taskForViewer(taskId, call.userId());
  if (!task) return notFound();
  const qsizetype removed =
      task->checklist.removeIf([itemId](const BackendChecklistItem& i) { return i.id == itemId; });
  if (removed == 0)
    return state_.fail(404, u"TASKS.CHECKLIST_ITEM_NOT_FOUND"_s, u"Checklist item not found"_s);
  store_.touch(*task, store_.viewersOf(*task));
  return state_.ok(nullptr);
}

}  // namespace halvoren::testing
