// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/tasks/application/projects_controller.h"

#include "app/core/storage/db/daos/kv/kv_providers.h"

#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/features/tasks/application/tasks_application_test_support.h"
#include "app/features/tasks/application/tasks_sync_providers.h"
#include "app/features/tasks/data/kv_tasks_sync_token_store.h"
#include "app/features/tasks/data/tasks_exception.h"
#include "app/features/tasks/data/tasks_providers.h"
#include "app/features/tasks/data/tasks_repository.h"

#include <gtest/gtest.h>

#include <functional>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using foundation::testing::runAsync;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

const QString kCreatePath = u"POST /api/v1/tasks/projects"_s;
const QString kMembersPath = u"POST /api/v1/tasks/projects/30/members"_s;

Json projectJson(qint64 id) {
  return {{"id", id},
          {"workspaceId", 7},
          {"path", "30"},
          {"depth", 0},
          {"name", "Camp"},
          {"ownerType", "WORKSPACE"},
          {"status", "ACTIVE"},
          {"createdAt", "2026-01-01T09:00:00.000Z"},
          {"updatedAt", "2026-01-01T09:00:00.000Z"}};
}

Json stageJson(qint64 id) {
  return {{"id", id},
          {"projectId", 30},
          {"name", "Review"},
          {"sortOrder", 3},
          {"isDefault", false},
          {"createdAt", "2026-01-01T09:00:00.000Z"},
          {"updatedAt", "2026-01-01T09:00:00.000Z"}};
}

FakeReply refused(int status) {
  return FakeReply::json(status, {{"success", false},
                                  {"data", nullptr},
                                  {"error", {{"code", "TASK.FORBIDDEN"}, {"message", "No"}}},
                                  {"meta", {{"requestId", "r"}}}});
}

class ProjectsControllerTest : public testing::TasksApplicationTest {
 protected:
  void SetUp() override {
    TasksApplicationTest::SetUp();
    controller = container->read(projectsControllerProvider);
    // The sync service's first pass has ended, so that later passes are the controller's.
    container->read(tasksSyncServiceProvider);
    EXPECT_TRUE(foundation::testing::spinUntil([&] { return requestsTo(syncPath) == 1; }, 10s));
    auto tokens = std::make_shared<KvTasksSyncTokenStore>(container->read(kvDaoProvider));
    EXPECT_TRUE(foundation::testing::spinUntil(
        [&] { return runAsync([tokens]() { return tokens->readLastSyncOkMs(u"7"_s); }).has_value(); }, 10s));
    letPassesReachTheServer();
  }
  // "METHOD path" of every request from `from` on.
  QStringList sentFrom(qsizetype from) const {
    QStringList sent;
    const auto requests = transport->requests();
    for (qsizetype i = from; i < requests.size(); ++i)
      sent.append(QString::fromLatin1(requests[i].method) + u' ' + requests[i].url.path());
    return sent;
  }

  std::shared_ptr<ProjectsController> controller;
};

TEST_F(ProjectsControllerTest, ANewProjectIsStoredAddsEveryMemberButTheLeadDespiteARefusalThenSyncs) {
  const qsizetype before = transport->requests().size();
  answer(kCreatePath, ok(projectJson(30)));
  answer(kMembersPath, refused(409));
  answer(kMembersPath, ok({{"userId", 7}, {"role", "MEMBER"}, {"joinedAt", "2026-01-01T09:00:00.000Z"}}));

  const qint64 id = runAsync([c = controller]() {
    return c->createProject(ProjectDraft{.name = u"Camp"_s, .leadUserId = 5, .memberIds = {6, 5, 7}});
  });

  EXPECT_EQ(id, 30);
  EXPECT_EQ(sentFrom(before), (QStringList{kCreatePath, kMembersPath, kMembersPath, syncPath}));
  EXPECT_EQ(bodyOf(int(before)), Json::parse(R"({"name":"Camp","ownerType":"WORKSPACE","leadUserId":5})"));
  EXPECT_EQ(bodyOf(int(before) + 1), Json::parse(R"({"userId":6,"role":"MEMBER"})"));
  EXPECT_EQ(bodyOf(int(before) + 2), Json::parse(R"({"userId":7,"role":"MEMBER"})"));
  auto repo = container->read(tasksRepositoryProvider);
  const auto stored = runAsync([repo]() -> QCoro::Task<std::optional<TaskProject>> {
    co_return co_await repo->watchProject(u"7"_s, 30).first();
  });
  ASSERT_TRUE(stored.has_value()) << "the new project is not in the local tables";
  EXPECT_EQ(stored->name, u"Camp"_s);
}

TEST_F(ProjectsControllerTest, AFailedCreationAddsNoMemberAndRunsNoSync) {
  const qsizetype before = transport->requests().size();
  answer(kCreatePath, refused(403));
  EXPECT_THROW(runAsync([c = controller]() {
                 return c->createProject(ProjectDraft{.name = u"Camp"_s, .memberIds = {6}});
               }),
               TasksException);
  EXPECT_EQ(sentFrom(before), QStringList{kCreatePath});
}

TEST_F(ProjectsControllerTest, EachStageChangeSendsOnlyItsFieldsThenSyncsAndAFailureSkipsTheSync) {
  using Action = std::function<QCoro::Task<>(std::shared_ptr<ProjectsController>)>;
  struct Case {
    const char* name;
    Action action;
    QString request;
    std::optional<Json> reply;  // none: the change has no record to answer with
    std::optional<const char*> body;
  };
  const Case cases[] = {
      {"create", [](auto c) { return c->createStage(30, u"Review"_s); },
       u"POST /api/v1/tasks/projects/30/stages"_s, stageJson(40), R"({"name":"Review"})"},
      {"rename", [](auto c) { return c->renameStage(30, 40, u"Checked"_s); },
       u"PATCH /api/v1/tasks/projects/30/stages/40"_s, stageJson(40), R"({"name":"Checked"})"},
      {"recolour", [](auto c) { return c->recolorStage(30, 40, u"#ff8800"_s); },
       u"PATCH /api/v1/tasks/projects/30/stages/40"_s, stageJson(40), R"({"color":"#ff8800"})"},
      {"delete", [](auto c) { return c->deleteStage(30, 40); },
       u"DELETE /api/v1/tasks/projects/30/stages/40"_s, std::nullopt, std::nullopt},
      {"reorder",
       [](auto c) {
         return c->reorderStages(30, {42, 40, 41});
       },
       u"POST /api/v1/tasks/projects/30/stages/reorder"_s, Json::array(), R"({"stageIds":[42,40,41]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qsizetype before = transport->requests().size();
    answer(c.request, ok(c.reply.value_or(Json(nullptr))));
    runAsync([action = c.action, ctl = controller]() { return action(ctl); });
    EXPECT_EQ(sentFrom(before), (QStringList{c.request, syncPath}));
    if (c.body) {
      EXPECT_EQ(bodyOf(int(before)), Json::parse(*c.body));
    }

    before = transport->requests().size();
    answer(c.request, refused(403));
    EXPECT_THROW(runAsync([action = c.action, ctl = controller]() { return action(ctl); }), TasksException);
    EXPECT_EQ(sentFrom(before), QStringList{c.request}) << "a failed change was followed by a sync";
  }
}

}  // namespace
}  // namespace halvoren
