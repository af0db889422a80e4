// Signing out: the server hears of it first when it can, and the local reset always follows, at once when
// there is no network and after a bounded wait when the server does not answer.
#include "app/features/settings/application/settings_sign_out.h"
#include "app/features/settings/application/session_reset_testing.h"

#include "foundation/async/completer.h"
#include "foundation/async/fake_clock.h"
#include "foundation/async/spawn.h"
#include "foundation/testing/settle_ui.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace halvoren {
namespace {

using namespace std::chrono_literals;

QCoro::Task<> waitFor(foundation::Completer<> answer) { co_await answer.future(); }
QCoro::Task<> refuse() {
  throw std::runtime_error("401 AUTH.SESSION_EXPIRED");
  co_return;
}

struct SignOutFixture {
  std::shared_ptr<foundation::FakeClock> clock =
      std::make_shared<foundation::FakeClock>(foundation::DateTime::utc(2026, 5, 4, 12));
  std::shared_ptr<int> serverCalls = std::make_shared<int>(0);
  std::shared_ptr<int> resets = std::make_shared<int>(0);
  foundation::Completer<> answer;
  bool offline = false;
  bool refuses = false;

  std::shared_ptr<LogoutController> make() {
    auto calls = serverCalls;
    auto pending = answer;
    const bool refusing = refuses;
    auto resetCount = resets;
    return std::make_shared<LogoutController>(
        [calls, pending, refusing]() -> QCoro::Task<> {
          ++*calls;
          return refusing ? refuse() : waitFor(pending);
        },
        [this] { return offline; }, [resetCount]() -> QCoro::Task<> { return countReset(resetCount); },
        clock);
  }
  void settle() { foundation::testing::settleUi(*clock); }
};

TEST(LogoutControllerTest, WithoutANetworkTheDeviceIsSignedOutAtOnceWithoutAServerCall) {
  SignOutFixture f;
  f.offline = true;
  auto controller = f.make();
  foundation::spawn(controller->logout(), QStringLiteral("[Test]"));
  f.settle();
  EXPECT_EQ(*f.serverCalls, 0);
  EXPECT_EQ(*f.resets, 1);
  EXPECT_TRUE(controller->isLoading()) << "the state stays loading until the signed-in screens go";
}

TEST(LogoutControllerTest, AServerThatDoesNotAnswerIsWaitedForABoundedTimeOnly) {
  SignOutFixture f;
  auto controller = f.make();
  foundation::spawn(controller->logout(), QStringLiteral("[Test]"));
  f.settle();
  EXPECT_TRUE(controller->isLoading());
  EXPECT_EQ(*f.serverCalls, 1);
  f.clock->advance(LogoutController::kServerLogoutWait - 1ms);
  f.settle();
  EXPECT_EQ(*f.resets, 0) << "the server is given its time first";
  f.clock->advance(1ms);
  f.settle();
  EXPECT_EQ(*f.resets, 1);
  // A late answer changes nothing.
  f.answer.complete();
  f.settle();
  EXPECT_EQ(*f.resets, 1);
}

TEST(LogoutControllerTest, TheServersAnswerNeverStopsTheReset) {
  struct Case {
    const char* what;
    bool refuses;
  };
  for (const Case c : {Case{"answered", false}, Case{"refused", true}}) {
    SignOutFixture f;
    f.refuses = c.refuses;
    auto controller = f.make();
    bool finished = false;
    foundation::spawn(
        [](std::shared_ptr<LogoutController> ctl, bool* done) -> QCoro::Task<> {
          co_await ctl->logout();
          *done = true;
        }(controller, &finished),
        QStringLiteral("[Test]"));
    if (!c.refuses) f.answer.complete();
    f.settle();
    EXPECT_EQ(*f.serverCalls, 1) << c.what;
    EXPECT_EQ(*f.resets, 1) << c.what;
    EXPECT_TRUE(finished) << c.what << ": no wait for the bound once the server has spoken";
  }
}

}  // namespace
}  // namespace halvoren
