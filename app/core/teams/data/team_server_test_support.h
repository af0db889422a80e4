// TeamServerFixture: a signed-in session on the real local database against a scripted team server (groups,
// ministries) whose replies each test sets per route ("GET /api/v1/groups"); anything unrouted answers 404.
// It counts the requests of every route and waits on the real event loop, as the database answers from its
// own thread. teamPageReply is one complete page of a team listing.
//
//   class GroupsListControllerTest : public TeamServerFixture {};
//   route(u"GET /api/v1/groups"_s, teamPageReply(Json::array({groupReplyJson(1, u"Choir"_s)})));
//   start(AuthState::authenticated(u"1"_s));
//   ASSERT_TRUE(waitFor([&] { return hitsOf(u"GET /api/v1/groups"_s) == 1; }));
//
// Tests only (include from *_test.cpp). UI thread.
#pragma once

#include "app/core/session/session_test_support.h"

#include "foundation/json/json.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <chrono>
#include <functional>
#include <vector>

namespace halvoren::testing {

inline foundation::FakeReply teamPageReply(const foundation::Json& items) {
  return foundation::FakeReply::json(200, {{"success", true},
                                           {"data", items},
                                           {"error", nullptr},
                                           {"meta", {{"requestId", "rq"}}},
                                           {"pagination", {{"hasMore", false}}}});
}

class TeamServerFixture : public SessionFixture {
 protected:
  void SetUp() override {
    transport->setResponder([this](const foundation::TransportRequest& r) {
      const QString key = QString::fromLatin1(r.method) + u' ' + r.url.path();
      ++hits[key];
      if (const auto found = routes.find(key); found != routes.end()) return found.value()(r);
      return errorReply(404, "NOT_FOUND");
    });
  }
  void TearDown() override {
    keep.clear();
    container.reset();
    settleDatabase();
  }

  void start(AuthState session, std::vector<foundation::Override> extra = {}) {
    extra.push_back(initialAuthStateProvider.overrideWithValue(std::move(session)));
    container = makeContainer(std::move(extra));
  }
  void route(const QString& key, foundation::FakeReply reply) {
    routes[key] = [reply](const foundation::TransportRequest&) { return reply; };
  }
  int hitsOf(const QString& key) const { return hits.value(key); }
  // Spins the real event loop (the database answers from its thread), letting zero-delay timers fire.
  bool waitFor(const std::function<bool()>& ready) {
    using namespace std::chrono_literals;
    return foundation::testing::spinUntil(
        [&] {
          clock.advance(0ms);
          return ready();
        },
        10s);
  }

  QHash<QString, std::function<foundation::FakeReply(const foundation::TransportRequest&)>> routes;
  QHash<QString, int> hits;
  std::vector<foundation::Subscription> keep;
};

}  // namespace halvoren::testing
