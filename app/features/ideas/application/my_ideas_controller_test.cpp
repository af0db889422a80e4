// ctest-label: realtime (the local database answers from its own thread)
// The user's own submissions, local first: the rows of the table show before the server answers, then the
// first page joins them; a refused first sync turns only an empty list into the error; further pages go one
// at a time, stop at the last page, and a failed one is asked for again.
#include "app/features/ideas/application/my_ideas_controller.h"

#include "app/core/session/session_test_support.h"
#include "app/features/ideas/data/idea_repository.h"

#include "foundation/async/spawn.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/testing/run_async.h"
#include "halvoren_api/model/ideas_models.h"

#include <gtest/gtest.h>

#include <QtCore/QUrlQuery>
#include <QtWidgets/QWidget>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

Json ideaJson(qint64 id, const char* createdAt, const char* type = "IDEA") {
  return {{"id", id},
          {"type", type},
          {"title", "Idea " + std::to_string(id)},
          {"description", ""},
          {"status", "NEW"},
          {"githubIssueUrl", nullptr},
          {"attachments", Json::array()},
          {"createdAt", createdAt}};
}

FakeReply ideasPage(Json items, bool hasMore, const char* cursor = nullptr) {
  Json pagination = {{"hasMore", hasMore}};
  if (cursor) pagination["cursor"] = cursor;
  return FakeReply::json(200, {{"success", true},
                               {"data", std::move(items)},
                               {"error", nullptr},
                               {"meta", {{"requestId", "rq"}}},
                               {"pagination", pagination}});
}

FakeReply refused(int status, const char* code) {
  return FakeReply::json(status, {{"success", false}, {"error", {{"code", code}}}});
}

class MyIdeasControllerTest : public testing::SessionFixture {
 protected:
  void SetUp() override {
    transport->setResponder([this](const foundation::TransportRequest& r) -> FakeReply {
      const QString cursor = QUrlQuery(r.url).queryItemValue(u"cursor"_s);
      const QString key = cursor.isEmpty() ? u"first"_s : cursor;
      FakeReply reply = replies.value(key, ideasPage(Json::array(), false));
      if (key == u"first"_s && firstDelay.count() > 0) return std::move(reply).withResponseDelay(firstDelay);
      return reply;
    });
    container = makeContainer({});
  }
  void TearDown() override {
    watcher.reset();
    container.reset();
    settleDatabase();
  }
  void seed(const QList<Json>& rows) {
    auto repository = container->read(ideaRepositoryProvider);
    QList<Idea> ideas;
    for (const Json& row : rows) ideas.append(Idea::fromResponse(api::IdeaResponse::fromJson(row)));
    run([&]() -> QCoro::Task<> { co_await repository->upsertToCache(ideas, repository->ticket()); });
  }
  void watch() {
    watcher = std::make_unique<QWidget>();
    scope = std::make_unique<foundation::ConsumerScope>(*container, watcher.get());
    scope->watch(myIdeasControllerProvider,
                 [this](const foundation::AsyncValue<QList<Idea>>& v) { state = v; });
  }
  bool waitFor(const std::function<bool()>& ready) {
    return foundation::testing::spinUntil(
        [&] {
          clock.advance(0ms);
          return ready();
        },
        10s);
  }
  QList<qint64> shownIds() const {
    QList<qint64> ids;
    if (const QList<Idea>* list = state.valueOrNull())
      for (const Idea& idea : *list) ids << idea.id;
    return ids;
  }
  int listRequests(const QString& cursor = {}) const {
    int n = 0;
    for (const auto& r : transport->requests()) {
      if (r.url.path() == u"/api/v1/ideas"_s && QUrlQuery(r.url).queryItemValue(u"cursor"_s) == cursor) ++n;
    }
    return n;
  }
  std::shared_ptr<MyIdeasController> controller() {
    return container->read(myIdeasControllerProvider.notifier());
  }

  QHash<QString, FakeReply> replies;
  std::chrono::milliseconds firstDelay{0};
  std::unique_ptr<QWidget> watcher;
  std::unique_ptr<foundation::ConsumerScope> scope;
  foundation::AsyncValue<QList<Idea>> state = foundation::AsyncValue<QList<Idea>>::loading();
};

TEST_F(MyIdeasControllerTest, TheTableShowsFirstThenTheServersFirstPageJoinsIt) {
  seed({ideaJson(1, "2025-01-01T10:00:00Z"), ideaJson(2, "2025-02-01T10:00:00Z")});
  replies[u"first"_s] = ideasPage(Json::array({ideaJson(3, "2025-03-01T10:00:00Z")}), true, "c2");
  firstDelay = 500ms;
  watch();
  ASSERT_TRUE(waitFor([&] { return !shownIds().isEmpty(); }));
  EXPECT_EQ(shownIds(), (QList<qint64>{2, 1}));
  EXPECT_FALSE(controller()->hasMore());
  clock.advance(500ms);
  ASSERT_TRUE(waitFor([&] { return shownIds().size() == 3; }));
  EXPECT_EQ(shownIds(), (QList<qint64>{3, 2, 1}));
  EXPECT_TRUE(controller()->hasMore());
  EXPECT_EQ(listRequests(), 1);
}

TEST_F(MyIdeasControllerTest, ARefusedFirstSyncTurnsOnlyAnEmptyListIntoTheError) {
  replies[u"first"_s] = refused(403, "USER.NO_WORKSPACE");
  watch();
  ASSERT_TRUE(waitFor([&] { return state.hasError() && !state.isLoading(); }));

  scope.reset();
  watcher.reset();
  settleDatabase();
  state = foundation::AsyncValue<QList<Idea>>::loading();
  seed({ideaJson(1, "2025-01-01T10:00:00Z")});
  watch();
  ASSERT_TRUE(waitFor([&] { return listRequests() >= 2; }));
  settleDatabase();
  ASSERT_TRUE(waitFor([&] { return !shownIds().isEmpty(); }));
  EXPECT_FALSE(state.hasError());
  EXPECT_EQ(shownIds(), (QList<qint64>{1}));
}

TEST_F(MyIdeasControllerTest, FurtherPagesGoOneAtATimeAndStopAtTheEnd) {
  replies[u"first"_s] = ideasPage(Json::array({ideaJson(5, "2025-05-01T10:00:00Z")}), true, "c2");
  replies[u"c2"_s] = ideasPage(Json::array({ideaJson(4, "2025-04-01T10:00:00Z")}), false);
  watch();
  ASSERT_TRUE(waitFor([&] { return controller()->hasMore(); }));
  auto mine = controller();
  foundation::spawn(mine->loadMore(), u"[Test]"_s);
  foundation::spawn(mine->loadMore(), u"[Test]"_s);
  ASSERT_TRUE(waitFor([&] { return shownIds().size() == 2; }));
  EXPECT_EQ(listRequests(u"c2"_s), 1);
  EXPECT_EQ(shownIds(), (QList<qint64>{5, 4}));
  EXPECT_FALSE(mine->hasMore());
  run([&]() -> QCoro::Task<> { co_await mine->loadMore(); });
  EXPECT_EQ(listRequests(u"c2"_s), 1);
}

TEST_F(MyIdeasControllerTest, AFailedFurtherPageIsAskedForAgain) {
  replies[u"first"_s] = ideasPage(Json::array({ideaJson(5, "2025-05-01T10:00:00Z")}), true, "c2");
  replies[u"c2"_s] = refused(500, "INTERNAL");
  watch();
  ASSERT_TRUE(waitFor([&] { return controller()->hasMore() && shownIds() == QList<qint64>{5}; }));
  auto mine = controller();
  run([&]() -> QCoro::Task<> { co_await mine->loadMore(); });
  EXPECT_EQ(listRequests(u"c2"_s), 1);
  EXPECT_TRUE(mine->hasMore());
  EXPECT_FALSE(mine->isLoadingMore());
  EXPECT_EQ(shownIds(), (QList<qint64>{5}));
  replies[u"c2"_s] = ideasPage(Json::array({ideaJson(4, "2025-04-01T10:00:00Z", "BUG")}), false);
  run([&]() -> QCoro::Task<> { co_await mine->loadMore(); });
  EXPECT_EQ(listRequests(u"c2"_s), 2);
  ASSERT_TRUE(waitFor([&] { return shownIds().size() == 2; }));
}

TEST_F(MyIdeasControllerTest, APrependedSubmissionComesFirst) {
  seed({ideaJson(1, "2025-01-01T10:00:00Z")});
  watch();
  ASSERT_TRUE(waitFor([&] { return shownIds() == QList<qint64>{1}; }));
  const Idea created = Idea::fromResponse(api::IdeaResponse::fromJson(ideaJson(9, "2026-01-01T10:00:00Z")));
  auto mine = controller();
  run([&]() -> QCoro::Task<> { co_await mine->prepend(created, mine->ticket()); });
  ASSERT_TRUE(waitFor([&] { return shownIds().size() == 2; }));
  EXPECT_EQ(shownIds(), (QList<qint64>{9, 1}));
}

}  // namespace
}  // namespace halvoren
