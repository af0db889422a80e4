#include "app/core/realtime/platform_events_realtime.h"

#include "app/core/errors/maintenance_controller.h"
#include "foundation/async/duration_from_seconds.h"
#include "foundation/async/fake_clock.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace halvoren {
namespace {

class PlatformEventsRealtimeTest : public ::testing::Test {
 protected:
  foundation::FakeClock clock;
  std::shared_ptr<foundation::FakeHttpTransport> transport =
      std::make_shared<foundation::FakeHttpTransport>(clock);
  std::shared_ptr<foundation::HttpClient> client = [this] {
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.test"_s;
    return std::make_shared<foundation::HttpClient>(base, transport);
  }();
  std::shared_ptr<MaintenanceController> maintenance =
      std::make_shared<MaintenanceController>([this] { return client; });
  foundation::StreamController<foundation::CentrifugoPublication> channel;
  PlatformEventsRealtime events{channel.stream(), [this] { return maintenance; }};

  void publish(const char* json) {
    channel.add(foundation::CentrifugoPublication::of(foundation::parseJson(json)));
    clock.flushMicrotasks();
  }
};

TEST_F(PlatformEventsRealtimeTest, MaintenanceEnabledEntersWithItsRetryAfterOr120s) {
  struct Case {
    const char* json;
    std::optional<BlockingState> expected;
  };
  const std::vector<Case> cases = {
      {R"({"event":"maintenance.changed","enabled":true})",
       BlockingState{BlockingKind::maintenance, 120s, std::nullopt}},
      {R"({"event":"maintenance.changed","enabled":true,"retryAfterSeconds":300,"message":"Back at noon"})",
       BlockingState{BlockingKind::maintenance, 300s, u"Back at noon"_s}},
      {R"({"event":"maintenance.changed","enabled":true,"retryAfterSeconds":"300"})",
       BlockingState{BlockingKind::maintenance, 120s, std::nullopt}},
      // The largest integer waits the longest delay; one beyond any integer is unreadable.
      {R"({"event":"maintenance.changed","enabled":true,"retryAfterSeconds":9223372036854775807})",
       BlockingState{BlockingKind::maintenance, foundation::kLongestDelay, std::nullopt}},
      {R"({"event":"maintenance.changed","enabled":true,"retryAfterSeconds":18446744073709551615})",
       BlockingState{BlockingKind::maintenance, 120s, std::nullopt}},
      {R"({"event":"maintenance.changed","enabled":true,"message":42})", std::nullopt},
      {R"({"event":"announcement.published","enabled":true})", std::nullopt},
      {R"([1,2])", std::nullopt},
  };
  for (const auto& c : cases) {
    maintenance = std::make_shared<MaintenanceController>([this] { return client; });
    publish(c.json);
    EXPECT_EQ(maintenance->state(), c.expected) << c.json;
  }
  EXPECT_TRUE(transport->requests().isEmpty());
}

TEST_F(PlatformEventsRealtimeTest, MaintenanceDisabledProbesTheHealthEndpoint) {
  maintenance->enterMaintenance(60s, std::nullopt);
  transport->enqueue(foundation::FakeReply::json(200, {{"status", "ok"}}));
  publish(R"({"event":"maintenance.changed","enabled":false})");
  clock.flushMicrotasks();
  ASSERT_EQ(transport->requests().size(), 1);
  EXPECT_EQ(transport->requests().first().url.path(), u"/api/v1/health"_s);
  EXPECT_EQ(maintenance->state(), std::nullopt);
}

}  // namespace
}  // namespace halvoren
