#include "app/core/realtime/realtime_health_notifier.h"

#include "foundation/async/fake_clock.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace halvoren {
namespace {

class RealtimeHealthNotifierTest : public ::testing::Test {
 protected:
  foundation::FakeClock clock{foundation::DateTime::utc(2026, 1, 1, 10)};
  RealtimeHealthNotifier health{std::shared_ptr<foundation::Clock>(&clock, [](foundation::Clock*) {})};
  std::vector<RealtimeHealth> published;
  foundation::Subscription listener = health.addListener(
      [this](const RealtimeHealth&, const RealtimeHealth& next) { published.push_back(next); });

  foundation::DateTime at(int minute, int second) const {
    return foundation::DateTime::utc(2026, 1, 1, 10, minute, second).toLocal();
  }
};

TEST_F(RealtimeHealthNotifierTest, ShortOutageShowsNothing) {
  health.socketState(CentrifugoConnectionState::disconnected);
  clock.advance(44s);
  health.socketState(CentrifugoConnectionState::connected);
  clock.advance(10min);
  EXPECT_EQ(health.state(), RealtimeHealth(RealtimeHealthy{}));
  EXPECT_TRUE(published.empty());
  EXPECT_EQ(clock.pendingTimerCount(), 0);
}

TEST_F(RealtimeHealthNotifierTest, DownSinceTheFirstDisconnectAndHealthyOnReconnect) {
  health.socketState(CentrifugoConnectionState::disconnected);
  clock.advance(20s);
  health.socketState(CentrifugoConnectionState::connecting);  // the same outage keeps its first instant
  clock.advance(24s);
  EXPECT_EQ(health.state(), RealtimeHealth(RealtimeHealthy{}));
  clock.advance(1s);
  EXPECT_EQ(health.state(), RealtimeHealth(RealtimeDown{at(0, 0)}));
  EXPECT_EQ(toString(health.state()),
            u"RealtimeDown("_s + at(0, 0).toIso8601String().replace(10, 1, u' ') + u")"_s);
  health.socketState(CentrifugoConnectionState::connected);
  EXPECT_EQ(health.state(), RealtimeHealth(RealtimeHealthy{}));
  EXPECT_EQ(published.size(), 2u);
}

TEST_F(RealtimeHealthNotifierTest, DegradedSinceTheEarliestExpiredChannel) {
  health.channelPending(u"chat:1"_s);  // 10:00:00
  clock.advance(20s);
  health.channelPending(u"chat:2"_s);  // 10:00:20
  health.channelPending(u"chat:1"_s);  // already pending: keeps 10:00:00
  clock.advance(45s);
  EXPECT_EQ(health.state(), RealtimeHealth(RealtimeDegraded{at(0, 0)}));
  health.clearChannel(u"chat:1"_s);
  EXPECT_EQ(health.state(), RealtimeHealth(RealtimeDegraded{at(0, 20)}));
  health.clearChannel(u"chat:2"_s);
  EXPECT_EQ(health.state(), RealtimeHealth(RealtimeHealthy{}));
}

TEST_F(RealtimeHealthNotifierTest, SocketDownWinsOverDegradedChannels) {
  health.channelPending(u"chat:1"_s);
  health.socketState(CentrifugoConnectionState::disconnected);
  clock.advance(45s);
  EXPECT_EQ(health.state(), RealtimeHealth(RealtimeDown{at(0, 0)}));
  health.socketState(CentrifugoConnectionState::connected);
  EXPECT_EQ(health.state(), RealtimeHealth(RealtimeDegraded{at(0, 0)}));
}

TEST_F(RealtimeHealthNotifierTest, DisposalCancelsEveryTimer) {
  health.channelPending(u"chat:1"_s);
  health.socketState(CentrifugoConnectionState::disconnected);
  health.dispose();
  EXPECT_EQ(clock.pendingTimerCount(), 0);
}

}  // namespace
}  // namespace halvoren
