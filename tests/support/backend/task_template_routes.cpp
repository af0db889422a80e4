#include "tests/support/backend/task_template_routes.h"

#include "foundation/async/clock.h"

#include <QtCore/QRegularExpression>

#include <algorithm>

namespace halvoren::testing {

using foundation::Json;
using namespace Qt::StringLiterals;

namespace {

constexpr qint64 kTemplatePage = 50;

// What a request body says about one key: nothing, "clear it" (null), or a value.
enum class Given { absent, null, value };

Given givenIn(const Json& body, const char* key) {
  if (!body.contains(key)) return Given::absent;
  return body.at(key).is_null() ? Given::null : Given::value;
}

bool isOneOfTexts(const QString& value, std::initializer_list<const char16_t*> allowed) {
  return std::any_of(allowed.begin(), allowed.end(),
                     [&](const char16_t* a) { return value == QStringView(a); });
}

Json optionalIntJson(const std::optional<qint64>& value) { return value ? Json(*value) : Json(nullptr); }

Json intListJson(const QList<qint64>& values) {
  Json list = Json::array();
  for (const qint64 v : values) list.push_back(v);
  return list;
}

Json recurrenceJson(const BackendRecurrence& r) {
  Json j = Json::object();
  j["preset"] = wireText(r.preset);
  j["interval"] = optionalIntJson(r.interval);
  j["byWeekday"] = r.byWeekday ? intListJson(*r.byWeekday) : Json(nullptr);
  j["byMonthDay"] = optionalIntJson(r.byMonthDay);
  j["atTime"] = wireText(r.atTime);
  j["timezone"] = r.timezone ? wireText(*r.timezone) : Json(nullptr);
  return j;
}

// The recurrence a request gives; none when it is not one the backend can run.
std::optional<BackendRecurrence> recurrenceFrom(const Json& j) {
  if (!j.is_object()) return std::nullopt;
  BackendRecurrence r;
  r.preset = jsonText(j, "preset").value_or(QString());
  r.atTime = jsonText(j, "atTime").value_or(QString());
  if (!isOneOfTexts(r.preset, {u"DAILY", u"EVERY_N_DAYS", u"WEEKLY", u"MONTHLY_DAY"})) return std::nullopt;
  static const QRegularExpression time(u"^([01][0-9]|2[0-3]):[0-5][0-9]$"_s);
  if (!time.match(r.atTime).hasMatch()) return std::nullopt;
  r.interval = jsonInt(j, "interval");
  r.byWeekday = jsonIntList(j, "byWeekday");
  r.byMonthDay = jsonInt(j, "byMonthDay");
  r.timezone = jsonText(j, "timezone");
  if (r.interval && (*r.interval < 1 || *r.interval > 365)) return std::nullopt;
  if (r.byMonthDay && (*r.byMonthDay < 1 || *r.byMonthDay > 31)) return std::nullopt;
  for (const qint64 day : r.byWeekday.value_or(QList<qint64>())) {
    if (day < 1 || day > 7) return std::nullopt;
  }
  return r;
}

Json executorsJson(const BackendTaskTemplate& t) {
  Json pool = Json::array();
  for (const BackendTemplateExecutor& e : t.executors)
    pool.push_back(Json{{"userId", e.userId}, {"sortOrder", e.sortOrder}});
  return pool;
}

void setPool(BackendTaskTemplate& t, const QList<qint64>& userIds) {
  t.executors.clear();
  for (const qint64 id : userIds) t.executors.append({id, int(t.executors.size())});
}

}  // namespace

std::optional<BackendReply> TaskTemplateRoutes::route(const BackendCall& call) {
  if (call.match("GET", "tasks/templates")) return list(call);
  if (call.match("POST", "tasks/templates")) return create(call);
  if (auto a = call.match("GET", "tasks/templates/#")) {
    const BackendTaskTemplate* t = store_.taskTemplate(a->id(0), call.workspaceId());
    return t ? state_.ok(templateJson(*t)) : notFound();
  }
  using Change = BackendReply (TaskTemplateRoutes::*)(const BackendCall&, BackendTaskTemplate&);
  const std::pair<const char*, const char*> routes[] = {{"PATCH", "tasks/templates/#"},
                                                        {"DELETE", "tasks/templates/#"},
                                                        {"POST", "tasks/templates/#/run"},
                                                        {"PUT", "tasks/templates/#/executors"}};
  const Change changes[] = {&TaskTemplateRoutes::update, &TaskTemplateRoutes::remove,
                            &TaskTemplateRoutes::runNow, &TaskTemplateRoutes::replaceExecutors};
  for (size_t i = 0; i < std::size(routes); ++i) {
    const std::optional<RouteArgs> a = call.match(routes[i].first, routes[i].second);
    if (!a) continue;
    BackendTaskTemplate* t = store_.taskTemplate(a->id(0), call.workspaceId());
    if (!t) return notFound();
    if (!mayChange(call)) return forbidden();
    return (this->*changes[i])(call, *t);
  }
  return std::nullopt;
}

BackendReply TaskTemplateRoutes::forbidden() {
  return state_.fail(403, u"TASKS.FORBIDDEN"_s, u"Guests cannot manage task templates"_s);
}

BackendReply TaskTemplateRoutes::notFound() {
  return state_.fail(404, u"TASKS.TEMPLATE_NOT_FOUND"_s, u"Task template not found"_s);
}

bool TaskTemplateRoutes::mayChange(const BackendCall& call) const {
  const BackendMembership* membership = state_.membership(call.userId(), call.workspaceId());
  return membership && membership->status != u"GUEST"_s;
}

std::optional<qint64> TaskTemplateRoutes::strangerAmong(const BackendCall& call,
                                                        const QList<qint64>& userIds) const {
  for (const qint64 id : userIds) {
    if (!state_.membership(id, call.workspaceId())) return id;
  }
  return std::nullopt;
}

BackendReply TaskTemplateRoutes::list(const BackendCall& call) {
  const QString kind = call.query(u"kind"_s).value_or(QString());
  if (kind != u"RECURRING"_s && kind != u"PRESET"_s)
    return state_.fail(400, u"REQUEST.INVALID"_s, u"kind is RECURRING or PRESET"_s);
  const qint64 after = call.query(u"cursor"_s).value_or(u"0"_s).toLongLong();
  const qint64 size = std::clamp<qint64>(call.queryInt(u"size"_s).value_or(kTemplatePage), 1, 200);
  Json items = Json::array();
  qint64 last = 0;
  bool hasMore = false;
  for (const auto& [id, t] : store_.templates()) {
    if (id <= after || t.workspaceId != call.workspaceId()) continue;
    if (t.recurrence.has_value() != (kind == u"RECURRING"_s)) continue;
    if (static_cast<qint64>(items.size()) == size) {
      hasMore = true;
      break;
    }
    items.push_back(templateJson(t));
    last = id;
  }
  return state_.page(items, hasMore ? std::optional(QString::number(last)) : std::nullopt, hasMore);
}

BackendReply TaskTemplateRoutes::create(const BackendCall& call) {
  const std::optional<Json> body = call.body();
  if (!body) return state_.fail(400, u"REQUEST.INVALID"_s, u"A JSON object is required"_s);
  if (!mayChange(call)) return forbidden();
  if (givenIn(*body, "title") != Given::value)
    return state_.fail(400, u"REQUEST.INVALID"_s, u"title is required"_s);
  BackendTaskTemplate t;
  t.workspaceId = call.workspaceId();
  t.createdBy = call.userId();
  if (std::optional<BackendReply> refusal = apply(call, *body, t)) return *refusal;
  if (givenIn(*body, "executorUserIds") == Given::value) {
    const std::optional<QList<qint64>> pool = jsonIntList(*body, "executorUserIds");
    if (!pool) return state_.fail(400, u"REQUEST.INVALID"_s, u"executorUserIds is a list of ids"_s);
    if (strangerAmong(call, *pool))
      return state_.fail(400, u"TASKS.PARTICIPANT_INVALID"_s, u"Not a member of this workspace"_s);
    setPool(t, *pool);
  }
  BackendTaskTemplate& stored = store_.addTemplate(std::move(t));
  if (stored.recurrence && stored.active)
    stored.nextRunAt = TaskDutyRunner::nextOccurrence(*stored.recurrence, state_.clock.now());
  runner_.reschedule();
  return state_.ok(templateJson(stored));
}

BackendReply TaskTemplateRoutes::update(const BackendCall& call, BackendTaskTemplate& t) {
  const std::optional<Json> body = call.body();
  if (!body) return state_.fail(400, u"REQUEST.INVALID"_s, u"A JSON object is required"_s);
  if (givenIn(*body, "title") == Given::null)
    return state_.fail(400, u"REQUEST.INVALID"_s, u"title cannot be cleared"_s);
  BackendTaskTemplate next = t;
  if (std::optional<BackendReply> refusal = apply(call, *body, next)) return *refusal;
  // A new schedule, or a resumed duty, runs next from now: a pause does not leave a backlog of runs.
  const bool rescheduled = next.recurrence != t.recurrence || (next.active && !t.active);
  if (!next.recurrence || !next.active) {
    next.nextRunAt.reset();
  } else if (rescheduled || !next.nextRunAt) {
    next.nextRunAt = TaskDutyRunner::nextOccurrence(*next.recurrence, state_.clock.now());
  }
  next.updatedAt = state_.clock.now().toUtc();
  t = std::move(next);
  runner_.reschedule();
  return state_.ok(templateJson(t));
}

std::optional<BackendReply> TaskTemplateRoutes::apply(const BackendCall& call, const Json& body,
                                                      BackendTaskTemplate& t) {
  auto invalid = [this](const QString& message) { return state_.fail(400, u"REQUEST.INVALID"_s, message); };
  if (givenIn(body, "title") == Given::value) {
    const std::optional<QString> title = jsonText(body, "title");
    if (!title || title->trimmed().isEmpty()) return invalid(u"title must not be empty"_s);
    t.title = title->trimmed();
  }
  if (const Given g = givenIn(body, "description"); g != Given::absent) {
    if (g == Given::value && !jsonText(body, "description")) return invalid(u"description is a text"_s);
    t.description = g == Given::null ? std::nullopt : jsonText(body, "description");
  }
  if (const Given g = givenIn(body, "priority"); g != Given::absent) {
    const QString priority = jsonText(body, "priority").value_or(u"NORMAL"_s);
    if (!isOneOfTexts(priority, {u"LOW", u"NORMAL", u"HIGH"})) return invalid(u"Unknown priority"_s);
    t.priority = priority;
  }
  if (const Given g = givenIn(body, "scopeType"); g != Given::absent) {
    const QString scope = jsonText(body, "scopeType").value_or(u"NONE"_s);
    if (!isOneOfTexts(scope, {u"NONE", u"MINISTRY", u"GROUP"})) return invalid(u"Unknown scope"_s);
    t.scopeType = scope;
  }
  if (const Given g = givenIn(body, "needsAcceptance"); g != Given::absent) {
    if (g == Given::value && !jsonBool(body, "needsAcceptance"))
      return invalid(u"needsAcceptance is a flag"_s);
    t.needsAcceptance = jsonBool(body, "needsAcceptance").value_or(false);
  }
  if (const Given g = givenIn(body, "active"); g != Given::absent) {
    if (g == Given::value && !jsonBool(body, "active")) return invalid(u"active is a flag"_s);
    t.active = jsonBool(body, "active").value_or(true);
  }
  if (const Given g = givenIn(body, "rotationMode"); g != Given::absent) {
    const QString mode = jsonText(body, "rotationMode").value_or(u"FIXED"_s);
    if (!isOneOfTexts(mode, {u"FIXED", u"ROUND_ROBIN"})) return invalid(u"Unknown rotation mode"_s);
    t.rotationMode = mode;
  }
  // Integers that a null clears.
  for (auto [key, field] : {std::pair{"projectId", &t.projectId}, std::pair{"scopeId", &t.scopeId},
                            std::pair{"dueOffsetMinutes", &t.dueOffsetMinutes},
                            std::pair{"fixedAssigneeId", &t.fixedAssigneeId}}) {
    const Given g = givenIn(body, key);
    if (g == Given::absent) continue;
    if (g == Given::value && !jsonInt(body, key)) return invalid(QStringLiteral("%1 is a number").arg(key));
    *field = jsonInt(body, key);
  }
  if (t.projectId && !store_.projectForMember(*t.projectId, call.userId()))
    return state_.fail(404, u"TASKS.PROJECT_NOT_FOUND"_s, u"Project not found"_s);
  if (t.fixedAssigneeId && strangerAmong(call, {*t.fixedAssigneeId}))
    return state_.fail(400, u"TASKS.PARTICIPANT_INVALID"_s, u"Not a member of this workspace"_s);
  if (const Given g = givenIn(body, "recurrence"); g != Given::absent) {
    t.recurrence.reset();
    if (g == Given::value) {
      t.recurrence = recurrenceFrom(body.at("recurrence"));
      if (!t.recurrence) return invalid(u"The recurrence cannot be run"_s);
    }
  }
  if (const Given g = givenIn(body, "checklist"); g != Given::absent) {
    t.checklist.reset();
    if (g == Given::value) {
      if (!body.at("checklist").is_array()) return invalid(u"checklist is a list of texts"_s);
      QStringList items;
      for (const Json& item : body.at("checklist")) {
        if (!item.is_string()) return invalid(u"checklist is a list of texts"_s);
        items.append(QString::fromStdString(item.get<std::string>()));
      }
      t.checklist = items;
    }
  }
  if (const Given g = givenIn(body, "tagIds"); g != Given::absent) {
    t.tagIds = g == Given::null ? std::nullopt : jsonIntList(body, "tagIds");
    if (g == Given::value && !t.tagIds) return invalid(u"tagIds is a list of ids"_s);
    for (const qint64 id : t.tagIds.value_or(QList<qint64>())) {
      if (!store_.tag(id, t.workspaceId))
        return state_.fail(404, u"TASKS.TAG_NOT_FOUND"_s, QStringLiteral("No tag %1 here").arg(id));
    }
  }
  return std::nullopt;
}

BackendReply TaskTemplateRoutes::remove(const BackendCall&, BackendTaskTemplate& t) {
  // The tasks it made stay; they keep its id.
  store_.removeTemplate(t.id);
  runner_.reschedule();
  return state_.ok(nullptr);
}

BackendReply TaskTemplateRoutes::runNow(const BackendCall& call, BackendTaskTemplate& t) {
  const BackendTask& made = runner_.run(t, call.userId());
  return state_.ok(store_.taskJson(made));
}

BackendReply TaskTemplateRoutes::replaceExecutors(const BackendCall& call, BackendTaskTemplate& t) {
  const std::optional<Json> body = call.body();
  const std::optional<QList<qint64>> userIds = body ? jsonIntList(*body, "userIds") : std::nullopt;
  if (!userIds) return state_.fail(400, u"REQUEST.INVALID"_s, u"userIds is required"_s);
  if (strangerAmong(call, *userIds))
    return state_.fail(400, u"TASKS.PARTICIPANT_INVALID"_s, u"Not a member of this workspace"_s);
  setPool(t, *userIds);
  t.updatedAt = state_.clock.now().toUtc();
  return state_.ok(executorsJson(t));
}

Json TaskTemplateRoutes::templateJson(const BackendTaskTemplate& t) {
  Json j = Json::object();
  j["id"] = t.id;
  j["workspaceId"] = t.workspaceId;
  j["projectId"] = optionalIntJson(t.projectId);
  j["title"] = wireText(t.title);
  j["description"] = t.description ? wireText(*t.description) : Json(nullptr);
  j["priority"] = wireText(t.priority);
  j["scopeType"] = wireText(t.scopeType);
  j["scopeId"] = optionalIntJson(t.scopeId);
  j["needsAcceptance"] = t.needsAcceptance;
  j["recurrence"] = t.recurrence ? recurrenceJson(*t.recurrence) : Json(nullptr);
  if (t.checklist) {
    Json items = Json::array();
    for (const QString& item : *t.checklist) items.push_back(wireText(item));
    j["checklist"] = items;
  } else {
    j["checklist"] = nullptr;
  }
  j["tagIds"] = t.tagIds ? intListJson(*t.tagIds) : Json(nullptr);
  j["dueOffsetMinutes"] = optionalIntJson(t.dueOffsetMinutes);
  j["rotationMode"] = wireText(t.rotationMode);
  j["fixedAssigneeId"] = optionalIntJson(t.fixedAssigneeId);
  j["lastRotationIdx"] = t.lastRotationIdx;
  j["executors"] = executorsJson(t);
  j["nextRunAt"] = t.nextRunAt ? wireTime(t.nextRunAt->toUtc()) : Json(nullptr);
  j["lastRunAt"] = t.lastRunAt ? wireTime(t.lastRunAt->toUtc()) : Json(nullptr);
  j["active"] = t.active;
  j["createdBy"] = t.createdBy;
  j["createdAt"] = wireTime(t.createdAt);
  j["updatedAt"] = wireTime(t.updatedAt);
  return j;
}

}  // namespace halvoren::testing
