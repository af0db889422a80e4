// A task database in a temporary directory with the task DAOs, the repository and a processor of user 42 on
// the fake transport; server task records to answer with, and looks at the queue and the task rows behind the
// code's back.
//
// Tests only. UI thread. The database answers from its own thread, so coroutines run on the real event loop;
// the fake clock gives the enqueue stamps and holds back only replies scripted with a delay.
#pragma once

#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/daos/tasks/task_ops_dao.h"
#include "app/core/storage/db/daos/tasks/task_projects_dao.h"
#include "app/core/storage/db/daos/tasks/tasks_dao.h"
#include "app/core/storage/db/daos/tasks/tasks_test_support.h"
#include "app/features/tasks/data/kv_tasks_sync_token_store.h"
#include "app/features/tasks/data/task_ops_processor.h"
#include "app/features/tasks/data/tasks_api.h"
#include "app/features/tasks/data/tasks_repository.h"
#include "foundation/async/fake_clock.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/http/http_exception.h"
#include "foundation/json/json.h"

#include <QtCore/QUuid>

#include <memory>

namespace halvoren::testing {

class TasksDataTest : public TasksDbTest {
 protected:
  static constexpr qint64 me = 42;
  static inline const QString ws = QStringLiteral("7");

  void SetUp() override {
    TasksDbTest::SetUp();
    tasks = std::make_shared<TasksDao>(db_);
    ops = std::make_shared<TaskOpsDao>(db_);
    projects = std::make_shared<TaskProjectsDao>(db_);
    foundation::BaseOptions base;
    base.baseUrl = QStringLiteral("https://api.example.com");
    client = std::make_shared<foundation::HttpClient>(base, transport);
    api = std::make_shared<TasksApi>(client);
    kv = std::make_shared<KvDao>(db_, clock);
    tokens = std::make_shared<KvTasksSyncTokenStore>(kv);
    repo = std::make_shared<TasksRepository>(api, db_, tasks, projects, tokens, clock);
    processor = std::make_shared<TaskOpsProcessor>(api, db_, ops, tasks, repo, clock, me);
    processor->setPoke([this] { ++pokes; });
    transport->setResponder([this](const foundation::TransportRequest& r) {
      const QString key = QString::fromLatin1(r.method) + u' ' + r.url.path();
      if (script.value(key).isEmpty()) {
        ADD_FAILURE() << "unscripted request " << key.toStdString();
        return foundation::FakeReply::fail(foundation::HttpErrorKind::unknown, QStringLiteral("unscripted"));
      }
      return script[key].takeFirst();
    });
  }
  // The next reply to "METHOD path"; requests are answered in the order scripted per path.
  void answer(const QString& request, foundation::FakeReply reply) {
    script[request].append(std::move(reply));
  }
  void TearDown() override { processor->dispose(); }

  template <typename F>
  auto run(F fn) {
    return foundation::testing::runAsync(std::move(fn));
  }

  // A server task record; `extra` replaces or adds keys.
  static foundation::Json taskJson(qint64 id, const char* updatedAt = "2026-01-01T10:00:00.000Z",
                                   const foundation::Json& extra = foundation::Json::object()) {
    foundation::Json t = {{"id", id},
                          {"workspaceId", 7},
                          {"path", ""},
                          {"depth", 0},
                          {"title", "Server task"},
                          {"status", "NEW"},
                          {"priority", "NORMAL"},
                          {"creatorId", 9},
                          {"assigneeId", me},
                          {"scopeType", "NONE"},
                          {"isConfidential", false},
                          {"needsAcceptance", false},
                          {"allowAssigneeReschedule", false},
                          {"overdue", false},
                          {"returnedCount", 0},
                          {"subtaskTotal", 0},
                          {"subtaskDone", 0},
                          {"participants", foundation::Json::array()},
                          {"createdAt", "2026-01-01T09:00:00.000Z"},
                          {"updatedAt", updatedAt}};
    for (auto it = extra.begin(); it != extra.end(); ++it) t[it.key()] = it.value();
    return t;
  }
  static api::TaskResponse taskRecord(qint64 id, const char* updatedAt = "2026-01-01T10:00:00.000Z",
                                      const foundation::Json& extra = foundation::Json::object()) {
    return api::TaskResponse::fromJson(taskJson(id, updatedAt, extra));
  }
  static foundation::Json itemJson(qint64 id, qint64 taskId, const char* title, bool done) {
    return {{"id", id},
            {"taskId", taskId},
            {"title", title},
            {"isDone", done},
            {"sortOrder", 1},
            {"createdAt", "2026-01-01T09:00:00.000Z"},
            {"updatedAt", "2026-01-01T10:00:00.000Z"}};
  }
  static foundation::FakeReply ok(foundation::Json data) {
    return foundation::FakeReply::json(
        200,
        {{"success", true}, {"data", std::move(data)}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}});
  }
  static foundation::FakeReply refusal(int status, const char* code) {
    return foundation::FakeReply::json(
        status, {{"success", false}, {"data", nullptr}, {"error", {{"code", code}, {"message", "no"}}}});
  }

  // Sync page entries: the object's record, or a removal.
  static foundation::Json projectJson(qint64 id, const char* name = "Project") {
    return {{"id", id},
            {"workspaceId", 7},
            {"path", ""},
            {"depth", 0},
            {"name", name},
            {"ownerType", "WORKSPACE"},
            {"status", "ACTIVE"},
            {"createdAt", "2026-01-01T09:00:00.000Z"},
            {"updatedAt", "2026-01-01T10:00:00.000Z"}};
  }
  static foundation::Json memberJson(qint64 id, qint64 projectId, qint64 userId) {
    return {{"id", id},
            {"projectId", projectId},
            {"userId", userId},
            {"role", "MEMBER"},
            {"joinedAt", "2026-01-01T09:00:00.000Z"},
            {"updatedAt", "2026-01-01T10:00:00.000Z"}};
  }
  static foundation::Json stageJson(qint64 id, qint64 projectId) {
    return {{"id", id},
            {"projectId", projectId},
            {"name", "Stage"},
            {"sortOrder", 1},
            {"isDefault", false},
            {"createdAt", "2026-01-01T09:00:00.000Z"},
            {"updatedAt", "2026-01-01T10:00:00.000Z"}};
  }
  static foundation::Json tagJson(qint64 id, const char* name = "tag") {
    return {{"id", id},
            {"workspaceId", 7},
            {"name", name},
            {"createdAt", "2026-01-01T09:00:00.000Z"},
            {"updatedAt", "2026-01-01T10:00:00.000Z"}};
  }
  static foundation::Json reminderJson(qint64 id, qint64 taskId) {
    return {{"id", id},
            {"taskId", taskId},
            {"userId", me},
            {"remindAt", "2026-01-02T09:00:00.000Z"},
            {"createdAt", "2026-01-01T09:00:00.000Z"}};
  }
  // One page of GET /tasks/sync; the lists that `entries` leaves out are empty.
  static foundation::FakeReply syncReply(const foundation::Json& entries, bool hasMore,
                                         std::optional<const char*> cursor = std::nullopt,
                                         std::optional<const char*> syncToken = std::nullopt,
                                         bool fullResync = false) {
    foundation::Json data = {
        {"projects", foundation::Json::array()}, {"projectMembers", foundation::Json::array()},
        {"stages", foundation::Json::array()},   {"tags", foundation::Json::array()},
        {"tasks", foundation::Json::array()},    {"reminders", foundation::Json::array()}};
    for (auto it = entries.begin(); it != entries.end(); ++it) data[it.key()] = it.value();
    foundation::Json pagination = {{"hasMore", hasMore}, {"fullResync", fullResync}};
    if (cursor) pagination["cursor"] = *cursor;
    if (syncToken) pagination["syncToken"] = *syncToken;
    return foundation::FakeReply::json(200, {{"success", true},
                                             {"data", std::move(data)},
                                             {"pagination", std::move(pagination)},
                                             {"error", nullptr},
                                             {"meta", {{"requestId", "r"}}}});
  }

  // A server-known task row "s:<id>" with the given stamp.
  void seedServerTask(qint64 id, qint64 syncedAtMs = 0, const QString& payload = QStringLiteral("{}")) {
    auto row = taskRow(ws, QStringLiteral("s:%1").arg(id));
    row.serverId = id;
    row.payload = payload;
    row.syncedAtMs = syncedAtMs;
    insertTask(row);
  }
  std::optional<TaskEntity> taskAt(const QString& key) {
    return run([t = tasks, key]() { return t->taskByKey(ws, key); });
  }
  QList<TaskOpEntity> queue() {
    return sql([t = &db_->appTaskOps()](foundation::SqlConnection& c) {
      return c.selectRows(*t, {}, QStringLiteral("created_at_ms, op_id"));
    });
  }
  QList<TaskChecklistItemEntity> itemsOf(const QString& key) {
    return firstOf(tasks->watchChecklist(ws, key));
  }
  // A queue row behind the processor's back, owned by `owner`, stamped after every row so far.
  void insertOpRow(const TaskOp& op, const QString& taskKey = QStringLiteral("s:5"),
                   const QString& owner = QStringLiteral("42")) {
    auto row = opRow(QUuid::createUuid().toString(QUuid::WithoutBraces), ws, taskKey, ++lastSeededStamp_,
                     op.opType(), owner);
    row.payload = QString::fromUtf8(foundation::dumpJson(op.toJson()));
    sql([t = &db_->appTaskOps(), row](foundation::SqlConnection& c) { c.insert(*t, row); });
  }
  void drain() {
    run([p = processor]() { return p->drainPass(ws); });
  }
  // The request paths sent, "METHOD path".
  QStringList sent() const {
    QStringList out;
    for (const auto& r : transport->requests())
      out.append(QString::fromLatin1(r.method) + u' ' + r.url.path());
    return out;
  }

  std::shared_ptr<foundation::FakeClock> clock = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<foundation::FakeHttpTransport> transport =
      std::make_shared<foundation::FakeHttpTransport>(*clock);
  std::shared_ptr<foundation::HttpClient> client;
  std::shared_ptr<TasksApi> api;
  std::shared_ptr<TasksDao> tasks;
  std::shared_ptr<TaskOpsDao> ops;
  std::shared_ptr<TaskProjectsDao> projects;
  std::shared_ptr<KvDao> kv;
  std::shared_ptr<KvTasksSyncTokenStore> tokens;
  std::shared_ptr<TasksRepository> repo;
  std::shared_ptr<TaskOpsProcessor> processor;
  int pokes = 0;
  qint64 lastSeededStamp_ = 4'000'000'000'000;
  QHash<QString, QList<foundation::FakeReply>> script;
};

}  // namespace halvoren::testing
