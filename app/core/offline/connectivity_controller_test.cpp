#include "app/core/navigation/first_screen_content.h"
#include "app/core/offline/background_test_fixture.h"
#include "app/core/offline/qt_network_interface_probe.h"
#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/testing/run_async.h"

#include <QtNetwork/QNetworkInformation>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using ConnState = CentrifugoConnectionState;
using Status = ConnectivityStatus;

class ConnectivityTest : public testing::BackgroundFixture {
 protected:
  QList<Status> seen;
  foundation::Subscription watcher;

  void startWatching() {
    watcher = container->listen(
        connectivityControllerProvider, [this](const auto&, Status s) { seen.append(s); }, true);
    settle();
  }
};

TEST_F(ConnectivityTest, FollowsTheSocketWhileTheAdapterIsUpAndSaysOfflineWhenItGoesDown) {
  startWatching();
  EXPECT_EQ(connectivity(), Status::connecting) << "adapter up, socket not yet known";
  setSocket(ConnState::connecting);
  setSocket(ConnState::connected);
  EXPECT_EQ(connectivity(), Status::online);
  reportInterface(false);
  EXPECT_EQ(connectivity(), Status::offline) << "unplugged: offline whatever the socket says";
  setSocket(ConnState::disconnected);
  EXPECT_EQ(connectivity(), Status::offline);
  reportInterface(true);
  EXPECT_EQ(connectivity(), Status::connecting) << "plugged back: waiting for the socket";
  setSocket(ConnState::connected);
  EXPECT_EQ(seen, (QList<Status>{Status::connecting, Status::online, Status::offline, Status::connecting,
                                 Status::online}))
      << "one notification per change, never the same value twice";
}

TEST_F(ConnectivityTest, SigningOutTurnsOnlineIntoConnecting) {
  startWatching();
  setSocket(ConnState::connected);
  ASSERT_EQ(connectivity(), Status::online);
  setSocket(ConnState::disconnected);  // the lifecycle disconnects the socket at sign-out
  EXPECT_EQ(connectivity(), Status::connecting);
}

TEST_F(ConnectivityTest, RepeatedAdapterReportsNotifyNobody) {
  startWatching();
  reportInterface(true);
  reportInterface(true);
  reportInterface(false);
  reportInterface(false);
  EXPECT_EQ(seen, (QList<Status>{Status::connecting, Status::offline}));
}

TEST_F(ConnectivityTest, TheFirstStatusAssumesANetworkUntilTheProbeAnswers) {
  probe->holdAnswer();
  startWatching();
  EXPECT_EQ(probe->queries(), 1) << "the probe is asked once at creation";
  EXPECT_EQ(connectivity(), Status::connecting);
  probe->answer(false);
  settle();
  EXPECT_EQ(connectivity(), Status::offline);
}

TEST_F(ConnectivityTest, AProbeThatCannotAnswerCountsAsANetwork) {
  class FailingProbe final : public NetworkInterfaceProbe {
   public:
    QCoro::Task<bool> isOnline() override {
      throw std::runtime_error("no network manager");
      co_return false;
    }
    foundation::Stream<bool> onChange() override { return {}; }
  };
  foundation::ProviderContainer failing({
      foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock)),
      networkInterfaceProbeProvider.overrideWithValue(
          std::shared_ptr<NetworkInterfaceProbe>(std::make_shared<FailingProbe>())),
      centrifugoConnectionStateProvider.overrideWith([s = socket.stream()](foundation::Ref&) { return s; }),
  });
  EXPECT_EQ(failing.read(connectivityControllerProvider), Status::connecting);
  setSocket(ConnState::connected);
  EXPECT_EQ(failing.read(connectivityControllerProvider), Status::online) << "the socket alone decides";
}

}  // namespace
}  // namespace halvoren

namespace halvoren {
namespace {

// The system probe's backend costs the UI thread milliseconds: it loads a while after the first screen shows
// its content, and not before, however idle the loop is.
TEST(QtNetworkInterfaceProbeTest, LoadsItsBackendOnlyAWhileAfterTheFirstScreenShows) {
  if (QNetworkInformation::instance()) GTEST_SKIP() << "the backend of this process is loaded already";
  auto clock = std::make_shared<foundation::FakeClock>();
  foundation::ProviderContainer container({foundation::clockProvider.overrideWithValue(clock)});
  auto probe =
      std::dynamic_pointer_cast<QtNetworkInterfaceProbe>(container.read(networkInterfaceProbeProvider));
  ASSERT_TRUE(probe);
  clock->advance(kNetworkBackendLoadDelay * 2);
  EXPECT_FALSE(probe->loadDue()) << "the first screen has not shown its content";
  container.read(firstScreenContentProvider)->noteShown();
  clock->advance(kNetworkBackendLoadDelay - foundation::Duration(1));
  EXPECT_FALSE(probe->loadDue());
  clock->advance(foundation::Duration(1));
  EXPECT_TRUE(probe->loadDue());
}

// The system probe must answer on any machine, also one without a network manager (headless CI), and before
// its backend is loaded.
TEST(QtNetworkInterfaceProbeTest, AnswersBeforeAndAfterItsBackendLoads) {
  QtNetworkInterfaceProbe probe;
  if (!QNetworkInformation::instance()) {
    EXPECT_TRUE(foundation::testing::runTask(probe.isOnline(), std::chrono::seconds(5)))
        << "until the backend is loaded the probe cannot tell, which reads as having a network";
  }
  probe.attach();
  const bool online = foundation::testing::runTask(probe.isOnline(), std::chrono::seconds(5));
  if (!QNetworkInformation::instance()) {
    EXPECT_TRUE(online) << "no monitor must read as having a network";
  }
}

}  // namespace
}  // namespace halvoren
