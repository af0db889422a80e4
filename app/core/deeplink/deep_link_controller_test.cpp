#include "app/core/deeplink/deep_link_controller.h"

#include "app/core/deeplink/deep_link_test_support.h"

#include "foundation/async/fake_clock.h"
#include "foundation/ports/fake_link_intake.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::FakeLinkIntake;
using foundation::FakeSecureStorage;

const QUrl kIvan(u"https://halvoren.app/ivan"_s);
const QUrl kGraceJoin(u"https://halvoren.app/grace/join"_s);
const QUrl kSongSet(u"https://halvoren.app/grace/sets/42"_s);

class DeepLinkControllerTest : public ::testing::Test {
 protected:
  std::shared_ptr<DeepLinkController> start(AuthState initial) {
    container = world.container(initial, intake);
    auto controller = container->read(deepLinkControllerProvider);
    world.clock->flushMicrotasks();
    return controller;
  }
  void setSession(AuthState state) {
    container->read(authStateControllerProvider.notifier())->setState(std::move(state));
    world.clock->flushMicrotasks();
  }
  void deliver(const QUrl& url) {
    intake->deliver(url);
    world.clock->flushMicrotasks();
  }
  const QStringList& opened() const { return world.navigator->calls; }

  testing::DeepLinkWorld world;
  std::shared_ptr<FakeLinkIntake> intake = std::make_shared<FakeLinkIntake>();
  std::unique_ptr<foundation::ProviderContainer> container;
};

TEST_F(DeepLinkControllerTest, SystemLinksOpenAboveTheirParentsWhenSignedInAndReplaceTheLocationOtherwise) {
  intake->launch = kSongSet;
  start(AuthState::authenticated(u"7"_s));
  deliver(kGraceJoin);
  EXPECT_EQ(opened(), QStringList({u"stack /c/grace/sets/42"_s, u"stack /c/grace/join"_s}));

  setSession(AuthState::authenticatedNoWorkspace());
  deliver(kIvan);
  setSession(AuthState::unauthenticated());
  deliver(kIvan);
  EXPECT_EQ(opened().mid(2), QStringList({u"go /h/ivan"_s, u"go /h/ivan"_s}));
}

TEST_F(DeepLinkControllerTest, TheSecondDeliveryOfTheLaunchLinkIsDroppedAndTheThirdOpens) {
  intake->launch = kIvan;
  start(AuthState::authenticated(u"7"_s));
  deliver(kIvan);
  EXPECT_EQ(opened(), QStringList({u"stack /h/ivan"_s}));
  deliver(kIvan);
  EXPECT_EQ(opened(), QStringList({u"stack /h/ivan"_s, u"stack /h/ivan"_s}));
}

TEST_F(DeepLinkControllerTest, ALinkThatArrivesWhileTheSessionResolvesOpensAfterTheFrameOfSignIn) {
  intake->launch = kIvan;
  auto controller = start(AuthState::sessionResolving());
  deliver(kGraceJoin);  // the newer link replaces the held one
  EXPECT_TRUE(opened().isEmpty());
  EXPECT_EQ(controller->pendingLink(), HalvorenDeepLink(JoinDeepLink{u"grace"_s}));

  setSession(AuthState::authenticated(u"7"_s));
  EXPECT_EQ(controller->pendingLink(), std::nullopt);
  EXPECT_TRUE(opened().isEmpty()) << "opened inside the frame of the state change";
  world.clock->advance(0ms);
  EXPECT_EQ(opened(), QStringList({u"stack /c/grace/join"_s}));
}

TEST_F(DeepLinkControllerTest, AHeldLinkIsNeverOpenedWhenTheSessionTurnsOutSignedOut) {
  intake->launch = kIvan;
  auto controller = start(AuthState::sessionResolving());
  setSession(AuthState::unauthenticated());
  EXPECT_EQ(controller->pendingLink(), std::nullopt);
  setSession(AuthState::authenticated(u"7"_s));
  world.clock->advance(0ms);
  EXPECT_TRUE(opened().isEmpty());

  // Signing out renewed the replay filter: the first link after it is remembered, its repeat dropped.
  setSession(AuthState::unauthenticated());
  deliver(kIvan);
  deliver(kIvan);
  EXPECT_EQ(opened(), QStringList({u"go /h/ivan"_s}));
}

TEST_F(DeepLinkControllerTest, TappedLinksArePushedOrOpenedOutsideThroughTheAllowList) {
  auto controller = start(AuthState::authenticated(u"7"_s));
  controller->openTappedUrl(kSongSet);
  EXPECT_EQ(opened(), QStringList({u"push /c/grace/sets/42"_s}));

  controller->openTappedUrl(QUrl(u"https://example.com/page"_s));
  controller->openTappedUrl(QUrl(u"https://halvoren.app/pricing"_s));
  controller->openTappedUrl(QUrl(u"file:///etc/passwd"_s));
  controller->openTappedUrl(QUrl(u"ms-settings:privacy"_s));
  EXPECT_EQ(world.launcher->opened,
            QList<QUrl>({QUrl(u"https://example.com/page"_s), QUrl(u"https://halvoren.app/pricing"_s)}));
}

TEST_F(DeepLinkControllerTest, SystemLinksThatAreNoProductLinksOpenNothing) {
  start(AuthState::authenticated(u"7"_s));
  deliver(QUrl(u"https://example.com/page"_s));
  deliver(QUrl(u"https://halvoren.app/pricing"_s));
  deliver(QUrl(u"file:///etc/passwd"_s));
  EXPECT_TRUE(opened().isEmpty());
  EXPECT_TRUE(world.launcher->opened.isEmpty());
}

TEST_F(DeepLinkControllerTest, WithoutALaunchLinkTheDeferredSourceIsAskedOncePerInstallation) {
  start(AuthState::unauthenticated());
  EXPECT_EQ(world.storage->entries.value(u"deeplink.deferred_handled"_s), u"1"_s);
  EXPECT_EQ(world.storage->count(FakeSecureStorage::Op::Write), 1);

  container.reset();  // a later start, after sign-out too: the marker stays
  intake = std::make_shared<FakeLinkIntake>();
  start(AuthState::unauthenticated());
  EXPECT_EQ(world.storage->count(FakeSecureStorage::Op::Write), 1);

  container.reset();  // a start with a launch link does not look at the marker
  intake = std::make_shared<FakeLinkIntake>();
  intake->launch = kIvan;
  world.storage->entries.clear();
  start(AuthState::unauthenticated());
  EXPECT_EQ(world.storage->count(FakeSecureStorage::Op::Read, u"deeplink.deferred_handled"_s), 2);
}

TEST_F(DeepLinkControllerTest, AFailingLaunchLinkRequestOrMarkerStorageNeverReachesStartUp) {
  intake->launchFails = true;
  start(AuthState::authenticated(u"7"_s));
  EXPECT_TRUE(opened().isEmpty());
  EXPECT_TRUE(world.storage->calls.isEmpty());

  container.reset();
  intake = std::make_shared<FakeLinkIntake>();
  world.storage->failOn(FakeSecureStorage::Op::Read, {}, foundation::SecureStorageError(u"Unavailable"_s));
  start(AuthState::authenticated(u"7"_s));
  deliver(kIvan);  // the controller still works
  EXPECT_EQ(opened(), QStringList({u"stack /h/ivan"_s}));
}

// The deferred source on its own: what it fetches, how it decodes and which failures it keeps.
class DeferredLinkSourceTest : public ::testing::Test {
 protected:
  std::optional<HalvorenDeepLink> consume(DeferredLinkSource::FetchRaw fetch) {
    DeferredLinkSource source(
        std::move(fetch), [this] { return isHandled(); }, [this] { return markHandled(); });
    return foundation::testing::runAsync(clock, [&]() -> QCoro::Task<std::optional<HalvorenDeepLink>> {
      co_return co_await source.consume();
    });
  }
  QCoro::Task<bool> isHandled() { co_return handled; }
  QCoro::Task<> markHandled() {
    handled = true;
    co_return;
  }
  static DeferredLinkSource::FetchRaw giving(std::optional<QString> raw) {
    return [raw]() -> QCoro::Task<std::optional<QString>> { return fetched(raw); };
  }
  static QCoro::Task<std::optional<QString>> fetched(std::optional<QString> raw) { co_return raw; }
  static QCoro::Task<std::optional<QString>> failing(bool ordinary) {
    if (ordinary) throw Error(u"referrer unavailable"_s);
    throw std::logic_error("broken source");
    co_return std::nullopt;
  }

  foundation::FakeClock clock;
  bool handled = false;
};

TEST_F(DeferredLinkSourceTest, DecodesAStoredEncodedLinkOnceAndKeepsOnlyUnexpectedFailures) {
  EXPECT_EQ(consume(giving(u"  https%3A%2F%2Fhalvoren.app%2Fgrace%2Fsets%2F42 "_s)),
            HalvorenDeepLink(SongSetDeepLink{u"grace"_s, 42}));
  EXPECT_TRUE(handled);
  EXPECT_EQ(consume(giving(u"https://halvoren.app/ivan"_s)), std::nullopt) << "asked twice";

  handled = false;
  EXPECT_EQ(consume([] { return failing(true); }), std::nullopt);
  EXPECT_TRUE(handled) << "the marker is written before the fetch";
  handled = false;
  EXPECT_THROW(consume([] { return failing(false); }), std::logic_error);

  EXPECT_EQ(DeferredLinkSource::parseRaw(u"https%3A%2F%2Fhalvoren.app%2Fivan%ZZ"_s), std::nullopt);
  EXPECT_EQ(DeferredLinkSource::parseRaw(u"https://halvoren.app/ivan"_s),
            HalvorenDeepLink(HandleDeepLink{u"ivan"_s}));
}

}  // namespace
}  // namespace halvoren
