#include "tests/support/backend/task_sync_routes.h"

#include <algorithm>

namespace halvoren::testing {

using foundation::Json;
using namespace Qt::StringLiterals;

namespace {

constexpr qint64 kSyncPage = 200;

// Where a pass stands: snapshot or delta, the version it started from (deltas) and the one it runs up to,
// and the last task id (snapshots) or version (deltas) already sent. Written "s|f|d<from>.<upto>.<after>".
struct SyncCursor {
  QChar mode;  // s: snapshot, f: snapshot after an unreadable token, d: delta
  qint64 from = 0;
  qint64 upto = 0;
  qint64 after = 0;

  QString text() const { return QStringLiteral("%1%2.%3.%4").arg(mode).arg(from).arg(upto).arg(after); }

  static std::optional<SyncCursor> parse(const QString& text) {
    if (text.size() < 2 || !QStringLiteral("sfd").contains(text[0])) return std::nullopt;
    const QStringList parts = text.mid(1).split(u'.');
    if (parts.size() != 3) return std::nullopt;
    SyncCursor c{text[0]};
    bool ok1 = false, ok2 = false, ok3 = false;
    c.from = parts[0].toLongLong(&ok1);
    c.upto = parts[1].toLongLong(&ok2);
    c.after = parts[2].toLongLong(&ok3);
    if (!ok1 || !ok2 || !ok3) return std::nullopt;
    return c;
  }
};

std::optional<qint64> versionOfToken(const QString& token, qint64 newest) {
  if (!token.startsWith(u'v')) return std::nullopt;
  bool ok = false;
  const qint64 version = token.mid(1).toLongLong(&ok);
  if (!ok || version < 0 || version > newest) return std::nullopt;
  return version;
}

Json removedEntry(qint64 id) { return Json{{"id", id}, {"deleted", true}}; }

}  // namespace

std::optional<BackendReply> TaskSyncRoutes::route(const BackendCall& call) {
  if (call.match("GET", "tasks/sync")) return sync(call);
  return std::nullopt;
}

BackendReply TaskSyncRoutes::sync(const BackendCall& call) {
  const qint64 userId = call.userId();
  const qint64 workspaceId = call.workspaceId();
  const qint64 size = std::clamp<qint64>(call.queryInt(u"size"_s).value_or(kSyncPage), 1, pageCap_);
  SyncCursor cursor;
  const bool firstPage = !call.query(u"cursor"_s).has_value();
  if (!firstPage) {
    const std::optional<SyncCursor> parsed = SyncCursor::parse(*call.query(u"cursor"_s));
    if (!parsed) return state_.fail(400, u"REQUEST.INVALID"_s, u"Unknown cursor"_s);
    cursor = *parsed;
  } else {
    const std::optional<QString> token = call.query(u"syncToken"_s);
    const std::optional<qint64> from = token ? versionOfToken(*token, store_.version()) : std::nullopt;
    cursor.mode = !token ? u's' : from ? u'd' : u'f';
    cursor.from = from.value_or(0);
    cursor.upto = store_.version();
  }
  const bool delta = cursor.mode == u'd';
  auto inRange = [&](qint64 version) { return version > cursor.from && version <= cursor.upto; };

  Json page = Json::object();
  Json projects = Json::array(), members = Json::array(), stages = Json::array(), tasks = Json::array();
  Json tags = Json::array();
  // Projects and the workspace's tags travel whole on the first page of a pass.
  if (firstPage) {
    for (const auto& [id, tag] : store_.tags()) {
      if (tag.workspaceId == workspaceId && (!delta || inRange(tag.version)))
        tags.push_back(Json{{"id", id}, {"tag", TaskStore::tagJson(tag)}});
    }
  }
  if (firstPage) {
    for (const auto& [id, project] : store_.projects()) {
      if (project.workspaceId != workspaceId) continue;
      const bool member = std::any_of(project.members.begin(), project.members.end(),
                                      [&](const BackendProjectMember& m) { return m.userId == userId; });
      if (member && (!delta || inRange(project.version))) {
        projects.push_back(Json{{"id", id}, {"project", TaskStore::projectJson(project)}});
        for (const BackendTaskStage& s : project.stages)
          stages.push_back(Json{{"id", s.id}, {"stage", TaskStore::stageJson(id, s)}});
        for (const BackendProjectMember& m : project.members)
          members.push_back(Json{{"id", m.id}, {"member", TaskStore::memberSyncJson(id, m)}});
      }
      if (!delta) continue;
      for (const BackendProjectRemoval& r : project.removedMembers) {
        if (inRange(r.version) && (member || r.userId == userId)) members.push_back(removedEntry(r.id));
      }
      if (!member) continue;
      for (const BackendProjectRemoval& r : project.removedStages) {
        if (inRange(r.version)) stages.push_back(removedEntry(r.id));
      }
    }
  }

  // The task entries of the pass after the cursor, in the order the mode pages them.
  std::vector<std::pair<qint64, Json>> entries;  // (order key, entry)
  for (const auto& [id, task] : store_.tasks()) {
    if (task.workspaceId != workspaceId || !TaskStore::sees(task, userId)) continue;
    if (delta ? (!inRange(task.version) || task.version <= cursor.after) : id <= cursor.after) continue;
    entries.emplace_back(delta ? task.version : id, Json{{"id", id}, {"task", store_.taskJson(task)}});
  }
  if (delta) {
    for (const BackendTaskRemoval& removal : store_.removalsOf(userId)) {
      const BackendTask* task = store_.task(removal.taskId);
      if (!task || task->workspaceId != workspaceId) continue;
      if (!inRange(removal.version) || removal.version <= cursor.after) continue;
      entries.emplace_back(removal.version, Json{{"id", removal.taskId},
                                                 {"tombstone", task->deleted ? "DELETED" : "REVOKED"}});
    }
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  const bool hasMore = static_cast<qint64>(entries.size()) > size;
  if (hasMore) entries.resize(size);
  for (const auto& entry : entries) tasks.push_back(entry.second);

  page["projects"] = projects;
  page["projectMembers"] = members;
  page["stages"] = stages;
  page["tags"] = tags;
  page["tasks"] = tasks;
  page["reminders"] = Json::array();

  Json pagination = Json::object();
  if (hasMore) {
    SyncCursor next = cursor;
    next.after = entries.back().first;
    pagination["cursor"] = next.text().toStdString();
  }
  pagination["hasMore"] = hasMore;
  pagination["syncToken"] = hasMore ? Json(nullptr) : Json(tokenOf(cursor.upto).toStdString());
  pagination["fullResync"] = cursor.mode == u'f';

  // The common envelope with the sync paging record in place of the usual one.
  BackendReply reply = state_.page(page, std::nullopt, hasMore);
  Json body = foundation::parseJson(reply.body);
  body["pagination"] = pagination;
  reply.body = foundation::dumpJson(body);
  return reply;
}

}  // namespace halvoren::testing
