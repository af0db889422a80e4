// The devices list against a scripted server: its order, ending one session or all others before the server
// answers, and what a refusal does to the list.
#include "app/features/settings/application/device_sessions_controller.h"

#include "app/core/api/api_providers.h"
#include "app/core/api/api_test_support.h"

#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/testing/settle_ui.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

Json session(qint64 id, const char* lastActive, bool current = false, const char* platform = "ANDROID") {
  return Json{{"id", id},
              {"deviceName", "Device " + std::to_string(id)},
              {"platform", platform},
              {"lastActiveAt", lastActive},
              {"isCurrent", current}};
}

FakeReply sessionsReply(Json items) {
  return FakeReply::json(
      200, {{"success", true}, {"data", items}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}});
}

FakeReply voidReply() {
  return FakeReply::json(
      200, {{"success", true}, {"data", nullptr}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}});
}

QList<qint64> ids(const DeviceSessionList& list) {
  QList<qint64> out;
  for (const auto& s : list) out.append(s.id);
  return out;
}

class DeviceSessionsControllerTest : public testing::ApiClientFixture {
 protected:
  void SetUp() override {
    container_ = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        apiClientProvider.overrideWithValue(client),
        foundation::clockProvider.overrideWithValue(
            std::shared_ptr<foundation::Clock>(&clock, [](foundation::Clock*) {})),
    });
  }
  // Answers the first load with `reply` and starts watching the list.
  void load(FakeReply reply) {
    transport->enqueue(std::move(reply));
    subscription_ = container_->listen(
        deviceSessionsControllerProvider, [](const auto&, const auto&) {}, false);
    settle();
  }
  void TearDown() override {
    subscription_ = {};
    container_.reset();
  }
  void settle() { foundation::testing::settleUi(clock); }
  foundation::AsyncValue<DeviceSessionList> state() {
    return container_->read(deviceSessionsControllerProvider);
  }
  std::shared_ptr<DeviceSessionsController> controller() {
    return container_->read(deviceSessionsControllerProvider.notifier());
  }
  // Runs `task` to its end; answers the error's text, or none.
  template <typename Start>
  std::optional<QString> runToEnd(Start start) {
    auto failure = std::make_shared<std::optional<QString>>();
    foundation::spawn(catching(start(), failure), u"[Test]"_s);
    settle();
    clock.advance(1s);
    settle();
    return *failure;
  }
  static QCoro::Task<> catching(QCoro::Task<> task, std::shared_ptr<std::optional<QString>> failure) {
    try {
      co_await std::move(task);
    } catch (const std::exception& e) {
      *failure = QString::fromUtf8(e.what());
    }
  }
  QStringList calls() const {
    QStringList out;
    for (const auto& r : transport->requests())
      out.append(QString::fromLatin1(r.method) + u" "_s + r.url.path());
    return out;
  }

  std::unique_ptr<foundation::ProviderContainer> container_;
  foundation::Subscription subscription_;
};

TEST(DeviceSessionsOrderTest, CurrentFirstThenTheMostRecentlyActive) {
  const auto make = [](qint64 id, const char* at, bool current) {
    return api::SessionInfo::fromJson(session(id, at, current));
  };
  struct Case {
    DeviceSessionList input;
    QList<qint64> expected;
  };
  const Case cases[] = {
      {{make(1, "2026-05-04T10:00:00Z", false), make(2, "2026-05-04T12:00:00Z", false),
        make(3, "2026-05-04T11:00:00Z", false)},
       {2, 3, 1}},
      {{make(1, "2026-05-04T12:00:00Z", false), make(2, "2026-05-01T08:00:00Z", true),
        make(3, "2026-05-04T11:00:00Z", false)},
       {2, 1, 3}},
      {{}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ids(orderSessions(c.input)), c.expected);
}

TEST_F(DeviceSessionsControllerTest, EndingOneSessionRemovesItsRowBeforeTheServerAnswers) {
  load(
      sessionsReply(Json::array({session(1, "2026-05-04T10:00:00Z"), session(2, "2026-05-04T12:00:00Z", true),
                                 session(3, "2026-05-04T11:00:00Z")})));
  ASSERT_TRUE(state().hasValue());
  EXPECT_EQ(ids(*state().valueOrNull()), (QList<qint64>{2, 3, 1}));
  transport->enqueue(voidReply().withResponseDelay(5s));
  auto failure = std::make_shared<std::optional<QString>>();
  foundation::spawn(catching(controller()->terminate(3), failure), u"[Test]"_s);
  settle();
  EXPECT_EQ(ids(*state().valueOrNull()), (QList<qint64>{2, 1})) << "gone while the server still thinks";
  EXPECT_EQ(calls().last(), u"DELETE /api/v1/auth/sessions/3"_s);
  clock.advance(5s);
  settle();
  EXPECT_EQ(*failure, std::nullopt);
  EXPECT_EQ(ids(*state().valueOrNull()), (QList<qint64>{2, 1}));
  EXPECT_EQ(transport->requests().size(), 2) << "a success asks for nothing more";
}

TEST_F(DeviceSessionsControllerTest, ARefusedEndReloadsTheListAndRethrows) {
  load(sessionsReply(
      Json::array({session(2, "2026-05-04T12:00:00Z", true), session(3, "2026-05-04T11:00:00Z")})));
  transport->enqueue(errorReply(500, "SERVER.ERROR", "boom"));
  transport->enqueue(sessionsReply(
      Json::array({session(2, "2026-05-04T12:00:00Z", true), session(3, "2026-05-04T11:00:00Z")})));
  const std::optional<QString> failure = runToEnd([&] { return controller()->terminate(3); });
  EXPECT_TRUE(failure.has_value());
  EXPECT_EQ(calls(), (QStringList{u"GET /api/v1/auth/sessions"_s, u"DELETE /api/v1/auth/sessions/3"_s,
                                  u"GET /api/v1/auth/sessions"_s}));
  ASSERT_TRUE(state().hasValue());
  EXPECT_EQ(ids(*state().valueOrNull()), (QList<qint64>{2, 3}))
      << "the session still exists, so it comes back";
}

TEST_F(DeviceSessionsControllerTest, EndingAllOthersSendsEveryDeletionAndKeepsThoseThatSucceeded) {
  load(
      sessionsReply(Json::array({session(1, "2026-05-04T10:00:00Z"), session(2, "2026-05-04T12:00:00Z", true),
                                 session(3, "2026-05-04T11:00:00Z"), session(4, "2026-05-04T09:00:00Z")})));
  transport->setResponder([](const foundation::TransportRequest& r) {
    if (r.method == "DELETE" && r.url.path().endsWith(u"/1"_s))
      return errorReply(403, "AUTH.FORBIDDEN", "first");
    if (r.method == "DELETE" && r.url.path().endsWith(u"/4"_s))
      return errorReply(500, "SERVER.ERROR", "second");
    if (r.method == "DELETE") return voidReply();
    return sessionsReply(
        Json::array({session(2, "2026-05-04T12:00:00Z", true), session(1, "2026-05-04T10:00:00Z"),
                     session(4, "2026-05-04T09:00:00Z")}));
  });
  auto failure = std::make_shared<std::optional<QString>>();
  foundation::spawn(catching(controller()->terminateOthers(), failure), u"[Test]"_s);
  settle();
  const QStringList sent = calls().mid(1, 3);
  EXPECT_EQ(sent.size(), 3);
  for (const char* id : {"1", "3", "4"})
    EXPECT_TRUE(sent.contains(u"DELETE /api/v1/auth/sessions/"_s + QString::fromLatin1(id))) << id;
  clock.advance(1s);
  settle();
  ASSERT_TRUE(failure->has_value());
  EXPECT_EQ(calls().last(), u"GET /api/v1/auth/sessions"_s) << "a failure loads the list again";
  ASSERT_TRUE(state().hasValue());
  EXPECT_EQ(ids(*state().valueOrNull()), (QList<qint64>{2, 1, 4}));
}

TEST_F(DeviceSessionsControllerTest, WithoutOtherSessionsEndingAllOthersAsksNothing) {
  load(sessionsReply(Json::array({session(2, "2026-05-04T12:00:00Z", true)})));
  EXPECT_EQ(runToEnd([&] { return controller()->terminateOthers(); }), std::nullopt);
  EXPECT_EQ(transport->requests().size(), 1);
  EXPECT_EQ(ids(*state().valueOrNull()), (QList<qint64>{2}));
}

}  // namespace
}  // namespace halvoren
