// ctest-label: realtime (loopback sockets and servers, on real time)
// The task queue, pull sync and realtime nudge against the local test backend over real HTTP and the real
// realtime server: work queued offline lands once, reaches the people it concerns, and the sync pages tell
// each user exactly what changed for them.
#include "app/core/storage/db/db_test_support.h"
#include "app/features/tasks/application/tasks_realtime.h"
#include "app/features/tasks/data/task_creation.h"
#include "app/features/tasks/data/tasks_backend_testing.h"
#include "app/features/tasks/data/tasks_exception.h"
#include "app/features/tasks/domain/task_keys.h"
#include "foundation/async/fake_clock.h"
#include "foundation/realtime/centrifugo_client.h"
#include "foundation/realtime/centrifugo_subscription.h"
#include "halvoren_api/api/auth_api.h"
#include "tests/support/backend_session_testing.h"
#include "tests/support/test_backend.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::testing::runTask;
using foundation::testing::spinUntil;
using testing::BackendFault;
using testing::BackendSession;
using testing::TasksClientTesting;
using testing::TestBackend;

const QString kWs = u"1"_s;
constexpr qint64 kMaria = TestBackend::demoSecondUserId;
constexpr qint64 kJohn = 103;

// The task nudges one user's realtime channel brings, as the client's listener recognises them.
class TaskNudgeListener {
 public:
  TaskNudgeListener(const BackendSession& session, const QString& url, foundation::Clock& clock) {
    api::AuthApi auth(session.client);
    const QString channel = QStringLiteral("user:%1").arg(session.userId);
    foundation::CentrifugoClientConfig config;
    config.token = runTask(auth.getCentrifugoConnectionToken()).data.value().data.token;
    config.extraCaCertificates = testing::RealtimeTestServer::caCertificates();
    client_ = std::make_unique<foundation::CentrifugoClient>(url, config, clock);
    foundation::CentrifugoSubscriptionConfig subscription;
    const api::CentrifugoSubscriptionTokenRequest request{.channel = channel};
    subscription.token = runTask(auth.getCentrifugoSubscriptionToken(request)).data.value().data.token;
    subscription_ = client_->newSubscription(channel, subscription);
    subscribed_ = subscription_->subscribed().listen([this](const auto&) { ready_ = true; });
    publications_ = subscription_->publication().listen([this](const foundation::CentrifugoPublication& p) {
      if (isTaskSyncEvent(p)) ++nudges_;
    });
    subscription_->subscribe();
    client_->connect();
    EXPECT_TRUE(spinUntil([&] { return ready_; }, 10s)) << "not subscribed";
  }

  int nudges() const { return nudges_; }

 private:
  std::unique_ptr<foundation::CentrifugoClient> client_;
  std::shared_ptr<foundation::CentrifugoSubscription> subscription_;
  foundation::Subscription subscribed_;
  foundation::Subscription publications_;
  bool ready_ = false;
  int nudges_ = 0;
};

class TasksBackendTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend_.seed(u"demo"_s));
    ASSERT_TRUE(backend_.start());
    ann_ = testing::signInToBackend(backend_, realClock_, TestBackend::demoPhone());
    maria_ = testing::signInToBackend(backend_, realClock_, TestBackend::demoSecondPhone());
  }
  void TearDown() override {
    for (const auto& client : clients_) {
      client->dispose();
      closeDatabase(client->db);
    }
  }

  // A client of the user on a database of its own.
  TasksClientTesting& clientOf(const BackendSession& session) {
    const QString folder = dir_.path() + QStringLiteral("/user-%1").arg(session.userId);
    auto db = openDatabase({.supportDirectory = [folder] { return folder; }});
    clients_.push_back(std::make_unique<TasksClientTesting>(db, session.client, clock_, session.userId));
    return *clients_.back();
  }

  qint64 countRequests(const QString& method, const QString& path) const {
    const QList<testing::BackendRequest> requests = backend_.requests();
    return std::count_if(requests.begin(), requests.end(), [&](const testing::BackendRequest& r) {
      return r.method == method && r.path == path;
    });
  }

  static QStringList titlesOf(const TasksSyncPage& page) {
    QStringList titles;
    for (const auto& entry : page.page.tasks) {
      if (entry.task) titles.append(entry.task->title);
    }
    return titles;
  }
  static QList<qint64> tombstonesOf(const TasksSyncPage& page) {
    QList<qint64> ids;
    for (const auto& entry : page.page.tasks) {
      if (entry.tombstone) ids.append(entry.id);
    }
    return ids;
  }

  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  foundation::SystemClock realClock_;
  TestBackend backend_{*clock_};
  QTemporaryDir dir_;
  BackendSession ann_;
  BackendSession maria_;
  std::vector<std::unique_ptr<TasksClientTesting>> clients_;
};

TEST_F(TasksBackendTest, WorkQueuedOfflineLandsOnceAndReachesMariaThroughRealtime) {
  TasksClientTesting& ann = clientOf(ann_);
  TasksClientTesting& maria = clientOf(maria_);
  TaskNudgeListener mariaLive(maria_, backend_.realtime().url(), realClock_);

  // Offline: the server answers 503 to everything Ann sends.
  backend_.setFault(u"POST"_s, u"/api/v1/tasks"_s, BackendFault{.status = 503});
  const QString key = runTask(ann.processor->enqueueCreate(
      kWs, TaskCreation{.title = u"Easter rehearsal / Репетиция"_s, .assigneeId = kMaria}));
  for (const QString& title : {u"Chairs"_s, u"Звук"_s, u"Lights"_s})
    runTask(ann.processor->enqueueAddChecklistItem(kWs, key, title));
  const QString sound = ann.itemKeyByTitle(kWs, key, u"Звук"_s);
  ASSERT_FALSE(sound.isEmpty());
  runTask(ann.processor->enqueueToggleChecklist(kWs, key, sound, true));
  EXPECT_ANY_THROW(runTask(ann.processor->drainPass(kWs)));
  EXPECT_EQ(ann.queued(), 5) << "nothing is lost while the server is away";

  // Back online: everything goes, exactly once.
  backend_.clearFaults();
  const int nudgesBefore = mariaLive.nudges();
  runTask(ann.processor->drainPass(kWs));
  EXPECT_EQ(ann.queued(), 0);
  EXPECT_EQ(countRequests(u"POST"_s, u"/api/v1/tasks"_s), 2) << "one refused while offline, one that landed";
  const QString serverKey = ann.taskKeyByTitle(kWs, u"Easter rehearsal / Репетиция"_s);
  ASSERT_TRUE(serverKey.startsWith(u"s:"_s)) << serverKey.toStdString();

  // Maria hears of it and her pull sync brings the task with its three items, one ticked.
  ASSERT_TRUE(spinUntil([&] { return mariaLive.nudges() > nudgesBefore; }, 10s)) << "no realtime nudge";
  runTask(maria.repo->sync(kMaria, kWs));
  const QString mariaKey = maria.taskKeyByTitle(kWs, u"Easter rehearsal / Репетиция"_s);
  EXPECT_EQ(mariaKey, serverKey);
  EXPECT_EQ(maria.column(u"SELECT title || '=' || is_done FROM task_checklist_items WHERE task_local_key = ? "
                         u"ORDER BY position"_s,
                         {mariaKey}),
            (QStringList{u"Chairs=0"_s, u"Звук=1"_s, u"Lights=0"_s}));
}

TEST_F(TasksBackendTest, SyncPagesGiveASnapshotThenWhatChangedWithTombstonesAndResyncOnABadToken) {
  TasksApi annApi(ann_.client);
  TasksApi mariaApi(maria_.client);

  const TasksSyncPage snapshot = runTask(mariaApi.syncPage(std::nullopt, std::nullopt));
  EXPECT_FALSE(snapshot.pagination.fullResync);
  EXPECT_FALSE(snapshot.pagination.hasMore);
  ASSERT_TRUE(snapshot.pagination.syncToken);
  EXPECT_TRUE(tombstonesOf(snapshot).isEmpty());
  EXPECT_FALSE(snapshot.page.projects.empty()) << "Maria is in demo projects";
  const QStringList seen = titlesOf(snapshot);
  EXPECT_GT(seen.size(), 10);

  // Ann makes a task for Maria, then a second one that she hands on to John and a third that she deletes.
  auto create = [&](const QString& title, const QString& idempotency) {
    api::CreateTaskRequest request;
    request.title = title;
    request.assigneeId = kMaria;
    return runTask(annApi.createTask(request, idempotency));
  };
  create(u"Kept"_s, u"k1"_s);
  const api::TaskResponse handedOn = create(u"Handed on"_s, u"k2"_s);
  const api::TaskResponse deleted = create(u"Deleted"_s, u"k3"_s);
  api::DelegateTaskRequest toJohn;
  toJohn.assigneeId = kJohn;
  runTask(annApi.delegateTask(handedOn.id, toJohn, u"k4"_s));
  runTask(annApi.deleteTask(deleted.id, u"k5"_s));

  const TasksSyncPage delta = runTask(mariaApi.syncPage(std::nullopt, snapshot.pagination.syncToken));
  EXPECT_FALSE(delta.pagination.fullResync);
  EXPECT_EQ(titlesOf(delta), QStringList{u"Kept"_s}) << "only what changed, only what she still sees";
  EXPECT_EQ(tombstonesOf(delta), (QList<qint64>{handedOn.id, deleted.id})) << "in the order it happened";
  EXPECT_NE(delta.pagination.syncToken, snapshot.pagination.syncToken);

  const TasksSyncPage quiet = runTask(mariaApi.syncPage(std::nullopt, delta.pagination.syncToken));
  EXPECT_TRUE(quiet.page.tasks.empty());
  EXPECT_EQ(quiet.pagination.syncToken, delta.pagination.syncToken);

  const TasksSyncPage resync = runTask(mariaApi.syncPage(std::nullopt, u"not-a-token"_s));
  EXPECT_TRUE(resync.pagination.fullResync);
  EXPECT_TRUE(tombstonesOf(resync).isEmpty());
  EXPECT_TRUE(titlesOf(resync).contains(u"Kept"_s));
  EXPECT_FALSE(titlesOf(resync).contains(u"Handed on"_s));
  EXPECT_EQ(titlesOf(resync).size(), seen.size() + 1);
}

TEST_F(TasksBackendTest, ARepeatedKeyGetsTheFirstReplyAndChangesNothing) {
  TasksApi annApi(ann_.client);
  TasksApi mariaApi(maria_.client);
  api::CreateTaskRequest request;
  request.title = u"Print the programme again"_s;
  const api::TaskResponse first = runTask(annApi.createTask(request, u"same-create"_s));
  const api::TaskResponse again = runTask(annApi.createTask(request, u"same-create"_s));
  EXPECT_EQ(again.id, first.id);

  api::AddChecklistItemRequest item;
  item.title = u"Paper"_s;
  const auto added = runTask(annApi.addChecklistItem(first.id, item, u"same-item"_s));
  const auto addedAgain = runTask(annApi.addChecklistItem(first.id, item, u"same-item"_s));
  EXPECT_EQ(addedAgain.id, added.id);

  api::ChangeTaskStatusRequest start;
  start.action = api::ChangeTaskStatusRequestActionEnum::START;
  const api::TaskResponse started = runTask(annApi.changeStatus(first.id, start, u"same-start"_s));
  // Sent again it is the same answer, not a refusal of starting a started task.
  const api::TaskResponse startedAgain = runTask(annApi.changeStatus(first.id, start, u"same-start"_s));
  EXPECT_EQ(startedAgain, started);
  // A new key is a new request, refused as the status no longer allows it.
  EXPECT_ANY_THROW(runTask(annApi.changeStatus(first.id, start, u"another-start"_s)));

  // Keys are per user: Maria's request with Ann's key is her own (and she does not see the task).
  EXPECT_ANY_THROW(runTask(mariaApi.changeStatus(first.id, start, u"same-start"_s)));

  const api::TaskResponse now = runTask(annApi.getTask(first.id));
  EXPECT_EQ(now.status, u"IN_PROGRESS"_s);
  ASSERT_TRUE(now.checklist);
  EXPECT_EQ(now.checklist->size(), 1);
  const TasksSyncPage all = runTask(annApi.syncPage(std::nullopt, std::nullopt));
  EXPECT_EQ(titlesOf(all).count(u"Print the programme again"_s), 1);
}

TEST_F(TasksBackendTest, TagsAreWorkspaceRecordsAndADeletedParentLeavesItsSubtasksStanding) {
  TasksApi annApi(ann_.client);
  TasksApi mariaApi(maria_.client);
  const TasksSyncPage snapshot = runTask(mariaApi.syncPage(std::nullopt, std::nullopt));
  QHash<QString, qint64> tagIds;
  for (const auto& entry : snapshot.page.tags) {
    if (entry.tag) tagIds.insert(entry.tag->name, entry.id);
  }
  ASSERT_EQ(tagIds.size(), 4) << "the demo tags travel with the first page";
  const qint64 music = tagIds.value(u"Music / Музыка"_s);

  auto create = [&](const QString& title, std::optional<qint64> parent, const QString& key) {
    api::CreateTaskRequest request;
    request.title = title;
    request.assigneeId = kMaria;
    request.parentTaskId = parent;
    return runTask(annApi.createTask(request, key));
  };
  const api::TaskResponse parent = create(u"Baptism Sunday"_s, std::nullopt, u"p"_s);
  const api::TaskResponse child = create(u"Towels"_s, parent.id, u"c"_s);
  const api::TaskResponse grandchild = create(u"Wash the towels"_s, child.id, u"g"_s);
  EXPECT_EQ(grandchild.depth, 2);

  // A new tag by name; a name the workspace has, in other case, is that tag.
  api::ReplaceTaskTagsRequest tags;
  tags.tagIds = QList<qint64>{music};
  tags.newTags = QList<QString>{u"Крещение"_s, u"MUSIC / МУЗЫКА"_s};
  runTask(annApi.replaceTags(parent.id, tags, u"t"_s));
  const QList<qint64> parentTags = runTask(annApi.getTask(parent.id)).tagIds.value_or(QList<qint64>());
  ASSERT_EQ(parentTags.size(), 2);
  EXPECT_EQ(parentTags.first(), music);
  tags.tagIds = QList<qint64>{999};
  tags.newTags.reset();
  EXPECT_THROW(runTask(annApi.replaceTags(parent.id, tags, u"t2"_s)), TasksException) << "a tag of nowhere";

  const TasksSyncPage before = runTask(mariaApi.syncPage(std::nullopt, snapshot.pagination.syncToken));
  runTask(annApi.deleteTask(parent.id, u"d"_s));
  const TasksSyncPage delta = runTask(mariaApi.syncPage(std::nullopt, before.pagination.syncToken));
  EXPECT_EQ(tombstonesOf(delta), QList<qint64>{parent.id}) << "the subtasks outlive their parent";
  QHash<qint64, api::TaskResponse> changed;
  for (const auto& entry : delta.page.tasks) {
    if (entry.task) changed.insert(entry.id, *entry.task);
  }
  ASSERT_TRUE(changed.contains(child.id));
  EXPECT_FALSE(changed.value(child.id).parentTaskId);
  EXPECT_EQ(changed.value(child.id).depth, 0);
  ASSERT_TRUE(changed.contains(grandchild.id)) << "its path changed with its parent's";
  EXPECT_EQ(changed.value(grandchild.id).parentTaskId, child.id);
  EXPECT_EQ(changed.value(grandchild.id).path, QStringLiteral("%1.%2").arg(child.id).arg(grandchild.id));

  // Asked for, the deletion takes the whole subtree, and each of its tasks reaches Maria as removed.
  auto cascade = ann_.client->compose(u"DELETE"_s, QStringLiteral("/api/v1/tasks/%1").arg(child.id));
  cascade->queryParameters.insert(u"cascade"_s, u"true"_s);
  runTask(ann_.client->fetch(cascade));
  const TasksSyncPage gone = runTask(mariaApi.syncPage(std::nullopt, delta.pagination.syncToken));
  EXPECT_EQ(tombstonesOf(gone), (QList<qint64>{grandchild.id, child.id}));
  EXPECT_TRUE(titlesOf(gone).isEmpty());

  // The new tag reached Maria once, with the pass after it was made.
  QStringList newTags;
  for (const auto& entry : before.page.tags) {
    if (entry.tag) newTags.append(entry.tag->name);
  }
  EXPECT_EQ(newTags, QStringList{u"Крещение"_s});
  EXPECT_TRUE(delta.page.tags.empty());
}

// Edits from the task editor: a cleared due date and a project move reach the server, stay after its answer,
// and an edit of one field sends that field alone.
TEST_F(TasksBackendTest, EditsClearTheDueDateAndMoveTheTaskBetweenProjectsOnTheServer) {
  TasksClientTesting& ann = clientOf(ann_);
  TasksApi annApi(ann_.client);
  const TasksSyncPage snapshot = runTask(annApi.syncPage(std::nullopt, std::nullopt));
  QHash<QString, qint64> projectIds;
  for (const auto& entry : snapshot.page.projects) {
    if (entry.project) projectIds.insert(entry.project->name, entry.id);
  }
  const qint64 hall = projectIds.value(u"Ремонт зала"_s);
  const qint64 camp = projectIds.value(u"Youth camp"_s);
  ASSERT_TRUE(hall && camp) << "Ann is in both demo projects";

  const QString title = u"Paint the hall / Покрасить зал"_s;
  runTask(ann.processor->enqueueCreate(
      kWs, TaskCreation{.title = title,
                        .dueAt = foundation::DateTime::tryParse(u"2026-03-01T09:30:00Z"_s),
                        .projectId = hall}));
  runTask(ann.processor->drainPass(kWs));
  const QString key = ann.taskKeyByTitle(kWs, title);
  ASSERT_TRUE(key.startsWith(u"s:"_s)) << key.toStdString();
  const qint64 id = key.mid(2).toLongLong();
  ASSERT_TRUE(runTask(annApi.getTask(id)).dueAt);

  auto edit = [&](foundation::Json patch) {
    runTask(ann.processor->enqueueUpdate(kWs, key, std::move(patch)));
    runTask(ann.processor->drainPass(kWs));
    EXPECT_EQ(ann.queued(), 0) << "the edit was refused";
    return runTask(annApi.getTask(id));
  };
  auto localRow = [&] {
    return ann.column(
        u"SELECT title || '|' || ifnull(due_at_ms, '-') || '|' || ifnull(project_id, '-') || '|' "
        u"|| ifnull(stage_id, '-') FROM tasks WHERE local_key = ?"_s,
        {key});
  };
  auto shown = [](const QString& name, std::optional<qint64> due, std::optional<qint64> project,
                  std::optional<qint64> stage) {
    const auto text = [](std::optional<qint64> v) { return v ? QString::number(*v) : u"-"_s; };
    return QStringList{name + u'|' + text(due) + u'|' + text(project) + u'|' + text(stage)};
  };

  const api::TaskResponse undated = edit({{"dueAt", nullptr}});
  EXPECT_FALSE(undated.dueAt) << "the server kept the due date";
  EXPECT_EQ(undated.projectId, hall);
  EXPECT_EQ(localRow(), shown(title, std::nullopt, hall, undated.stageId)) << "the old due date came back";

  const api::TaskResponse moved = edit({{"projectId", camp}});
  EXPECT_EQ(moved.projectId, camp);
  ASSERT_TRUE(moved.stageId) << "a moved task lands in a stage of its new project";
  EXPECT_NE(moved.stageId, undated.stageId);
  EXPECT_FALSE(moved.dueAt);
  EXPECT_EQ(localRow(), shown(title, std::nullopt, camp, moved.stageId));

  const api::TaskResponse loose = edit({{"projectId", nullptr}});
  EXPECT_FALSE(loose.projectId);
  EXPECT_FALSE(loose.stageId);
  EXPECT_EQ(localRow(), shown(title, std::nullopt, std::nullopt, std::nullopt));

  const api::TaskResponse renamed = edit({{"title", "Paint the hall white"}});
  EXPECT_EQ(renamed.title, u"Paint the hall white"_s);
  EXPECT_FALSE(renamed.dueAt);
  EXPECT_FALSE(renamed.projectId);
  QByteArray lastEdit;
  for (const testing::BackendRequest& r : backend_.requests()) {
    if (r.method == u"PATCH"_s && r.path == QStringLiteral("/api/v1/tasks/%1").arg(id)) lastEdit = r.body;
  }
  EXPECT_EQ(foundation::parseJson(lastEdit).dump(), R"({"title":"Paint the hall white"})");
  EXPECT_EQ(localRow(), shown(u"Paint the hall white"_s, std::nullopt, std::nullopt, std::nullopt));
}

}  // namespace
}  // namespace halvoren
