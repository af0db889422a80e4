// Test fixture of the ministries services: a signed-in session on the real local database against a scripted
// ministries server whose replies each test sets per route ("GET /api/v1/ministries"). Tests only (include
// from *_test.cpp).
#pragma once

#include "app/core/session/session_test_support.h"

#include "foundation/json/json.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <chrono>
#include <functional>

namespace halvoren::testing {

inline foundation::Json ministryReplyJson(qint64 id, const QString& name, bool pinned = false,
                                          std::optional<qint64> parentId = std::nullopt) {
  foundation::Json reply = {{"id", id},
                            {"workspaceId", 1},
                            {"name", name.toStdString()},
                            {"attendanceEnabled", true},
                            {"isCrossChurch", false},
                            {"createdAt", "2025-01-01T10:00:00Z"},
                            {"leaderUserIds", foundation::Json::array({3})},
                            {"responsibleUserIds", foundation::Json::array()},
                            {"viewerRole", "LEADER"},
                            {"isPinned", pinned},
                            {"memberCount", 4}};
  if (parentId) reply["parentId"] = *parentId;
  return reply;
}

inline foundation::FakeReply ministriesPageReply(const foundation::Json& items) {
  return foundation::FakeReply::json(200, {{"success", true},
                                           {"data", items},
                                           {"error", nullptr},
                                           {"meta", {{"requestId", "rq"}}},
                                           {"pagination", {{"hasMore", false}}}});
}

class MinistriesServerFixture : public SessionFixture {
 protected:
  static constexpr const char16_t* kList = u"GET /api/v1/ministries";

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
