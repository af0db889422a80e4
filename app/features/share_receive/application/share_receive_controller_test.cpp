#include "app/features/share_receive/application/share_receive_controller.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/navigation/app_router.h"
#include "app/features/share_receive/application/share_intent_source.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/router/router.h"

#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace halvoren {
namespace {

class ScriptedShareSource final : public ShareIntentSource {
 public:
  QList<RawShareEntry> initial;
  foundation::StreamController<QList<RawShareEntry>> later;

  QCoro::Task<QList<RawShareEntry>> consumeInitial() override { co_return std::exchange(initial, {}); }
  foundation::Stream<QList<RawShareEntry>> laterBatches() override { return later.stream(); }
};

class ShareReceiveControllerTest : public ::testing::Test {
 protected:
  void start(AuthState initial, QList<RawShareEntry> initialEntries = {}) {
    source_->initial = std::move(initialEntries);
    std::vector<foundation::Route> routes;
    for (const QString& pattern : {u"/home"_s, u"/share"_s, u"/chat"_s}) {
      routes.push_back(
          foundation::Route::screen(pattern, [](const foundation::RouteState&) { return new QWidget; }));
    }
    router_ = std::make_shared<foundation::Router>(foundation::Router::Options{routes, {}, u"/home"_s});
    container_ = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        initialAuthStateProvider.overrideWithValue(initial),
        foundation::clockProvider.overrideWithValue(std::static_pointer_cast<foundation::Clock>(clock_)),
        appRouterProvider.overrideWithValue(router_),
        shareIntentSourceProvider.overrideWithValue(std::static_pointer_cast<ShareIntentSource>(source_)),
    });
    controller_ = container_->read(shareReceiveControllerProvider.notifier());
    settle();
  }
  // Delivers queued stream events and runs what waits for the next frame.
  void settle() {
    clock_->flushMicrotasks();
    clock_->advance(0ms);
  }
  void setSession(AuthState state) {
    container_->read(authStateControllerProvider.notifier())->setState(state);
    settle();
  }
  std::optional<SharedPayload> offered() const { return container_->read(shareReceiveControllerProvider); }
  static SharedPayload text(const QString& t) { return *SharedPayload::normalize({RawShareEntry::text(t)}); }

  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<ScriptedShareSource> source_ = std::make_shared<ScriptedShareSource>();
  std::shared_ptr<foundation::Router> router_;
  std::unique_ptr<foundation::ProviderContainer> container_;
  std::shared_ptr<ShareReceiveController> controller_;
};

TEST_F(ShareReceiveControllerTest, PayloadReceivedWhileTheSessionResolvesShowsAfterSignIn) {
  start(AuthState::sessionResolving(), {RawShareEntry::text(u"From launch"_s)});
  EXPECT_FALSE(offered().has_value());
  ASSERT_TRUE(controller_->pending().has_value());
  EXPECT_EQ(router_->location(), u"/home"_s);

  setSession(AuthState::authenticated(u"7"_s));
  ASSERT_TRUE(offered().has_value());
  EXPECT_EQ(offered()->composerText(), u"From launch"_s);
  EXPECT_FALSE(controller_->pending().has_value());
  EXPECT_EQ(router_->location(), u"/share"_s);
}

TEST_F(ShareReceiveControllerTest, SignedInPayloadOpensTheDispatcherOnceAndLaterOnesOnlyUpdateIt) {
  start(AuthState::authenticatedNoWorkspace());
  source_->later.add({RawShareEntry::text(u"First"_s)});
  settle();
  EXPECT_EQ(router_->location(), u"/share"_s);
  EXPECT_EQ(router_->pages().size(), 2);

  controller_->receive(text(u"Second"_s));
  settle();
  EXPECT_EQ(offered()->composerText(), u"Second"_s);
  EXPECT_EQ(router_->pages().size(), 2) << "a second /share page was pushed";
}

TEST_F(ShareReceiveControllerTest, SignOutClearsTheOfferAndDropsWhatWaits) {
  const struct {
    const char* name;
    AuthState first;
    bool pendingKept;
  } cases[] = {
      // Held while signed out: still waits for the next sign-in.
      {"received while signed out", AuthState::unauthenticated(), true},
      // Held while signed in is impossible; a payload offered then is cleared by the sign-out.
      {"received while signed in", AuthState::authenticated(u"1"_s), false},
  };
  for (const auto& c : cases) {
    start(c.first);
    controller_->receive(text(u"Note"_s));
    settle();
    setSession(AuthState::unauthenticated());
    EXPECT_FALSE(offered().has_value()) << c.name;
    setSession(AuthState::authenticated(u"2"_s));
    EXPECT_EQ(offered().has_value(), c.pendingKept) << c.name;
  }
}

TEST_F(ShareReceiveControllerTest, ClearedBeforeTheNextFrameOpensNothing) {
  start(AuthState::authenticated(u"1"_s));
  controller_->receive(text(u"Gone"_s));
  controller_->clear();
  settle();
  EXPECT_EQ(router_->location(), u"/home"_s);
}

}  // namespace
}  // namespace halvoren
