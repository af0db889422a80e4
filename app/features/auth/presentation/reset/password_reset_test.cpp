// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/navigation/app_router.h"
#include "app/core/platform/app_lifecycle.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/features/auth/application/password_reset_confirm_controller.h"
#include "app/features/auth/application/password_reset_wait_controller.h"
#include "app/features/auth/presentation/reset/password_reset_confirm_screen.h"
#include "app/features/auth/presentation/reset/password_reset_start.h"
#include "app/features/auth/presentation/reset/password_reset_wait_screen.h"
#include "app/features/auth/presentation/reset/reset_args.h"
#include "app/features/auth/presentation/reset/reset_screens.h"
#include "app/features/auth/presentation/shared/sign_in_test_support.h"
#include "app/l10n/locale_resolution.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::HttpErrorKind;
using foundation::Json;

class PasswordResetTest : public testing::SignInFixture {
 protected:
  void TearDown() override {
    screen_.reset();
    container.reset();
    clearApplicationTheme();
  }

  FakeReply statusReply(const char* status) { return testing::envelopeReply({{"status", status}}); }
  int statusPolls() const {
    int n = 0;
    for (const auto& r : transport->requests()) n += r.url.path() == u"/api/v1/auth/password/reset/status"_s;
    return n;
  }
  void settle() { foundation::testing::settleUi(); }
  void openWait(ResetWaitArgs args) {
    setApplicationTheme(HalvorenTheme::light());
    screen_ = std::make_unique<PasswordResetWaitScreen>(*container, std::move(args));
    screen_->resize(420, 800);
    screen_->show();
    settle();
  }
  template <typename W>
  W* find(const QString& key) {
    return screen_->findChild<W*>(key);
  }

  std::unique_ptr<PasswordResetWaitScreen> screen_;
};

TEST_F(PasswordResetTest, TheWaitControllerPollsAtOnceThenEveryMinuteAndAFailureOnlyMarksOffline) {
  transport->enqueue(statusReply("PENDING"));
  auto sub = container->listen(passwordResetWaitControllerProvider(u"tok"_s), [](auto, auto) {});
  EXPECT_EQ(statusPolls(), 0) << "the first poll waits for the build to finish";
  settle();
  EXPECT_EQ(statusPolls(), 1);
  EXPECT_EQ(testing::SessionFixture::requestBody(0)["resetToken"], "tok");

  transport->enqueue(FakeReply::fail(HttpErrorKind::connectionError));
  clock.advance(59s);
  settle();
  EXPECT_EQ(statusPolls(), 1);
  clock.advance(1s);
  settle();
  EXPECT_EQ(statusPolls(), 2);
  EXPECT_EQ(container->read(passwordResetWaitControllerProvider(u"tok"_s)),
            (PasswordResetWaitState{true, u"PENDING"_s}));

  transport->enqueue(statusReply("READY"));
  clock.advance(60s);
  settle();
  EXPECT_EQ(container->read(passwordResetWaitControllerProvider(u"tok"_s)),
            (PasswordResetWaitState{false, u"READY"_s}));

  sub.cancel();
  settle();
  clock.advance(300s);
  settle();
  EXPECT_EQ(statusPolls(), 3) << "a disposed controller stops polling";
}

TEST_F(PasswordResetTest, RemainingTimeTexts) {
  const auto& en = lookupAppLocalizations(u"en"_s);
  const auto& ru = lookupAppLocalizations(u"ru"_s);
  EXPECT_EQ(PasswordResetWaitScreen::formatRemaining(90min, en), u"1h 30m"_s);
  EXPECT_EQ(PasswordResetWaitScreen::formatRemaining(90min, ru), u"1 ч 30 мин"_s);
  EXPECT_EQ(PasswordResetWaitScreen::formatRemaining(30s, en), u"0m"_s);
  EXPECT_EQ(PasswordResetWaitScreen::formatRemaining(59min + 59s, en), u"59m"_s);
  EXPECT_EQ(PasswordResetWaitScreen::formatRemaining(26h + 5min, en), u"26h 5m"_s);
}

TEST_F(PasswordResetTest, ADelayedResetCountsDownAndReadyEnablesTheCodeEarly) {
  transport->enqueue(statusReply("PENDING"));
  openWait(ResetWaitArgs{u"+79991234567"_s, u"tok"_s, clock.now() + 90min});
  auto* left = find<KitLabel>(u"reset-wait-left"_s);
  auto* getCode = find<PrimaryButton>(u"reset-wait-get-code"_s);
  ASSERT_TRUE(left && getCode);
  EXPECT_TRUE(left->isVisible());
  EXPECT_EQ(left->text(), u"1h 30m left"_s);
  EXPECT_TRUE(find<KitLabel>(u"reset-wait-available"_s)->isVisible());
  EXPECT_FALSE(getCode->hasOnTap());

  clock.advance(2min);
  settle();
  EXPECT_EQ(left->text(), u"1h 28m left"_s) << "the one-second clock moves the countdown";

  // The app comes back to the foreground: a poll at once, which says READY.
  transport->enqueue(statusReply("READY"));
  const int before = statusPolls();
  auto lifecycle = container->read(appLifecycleProvider.notifier());
  lifecycle->didChangeAppLifecycleState(AppLifecycleState::paused);
  lifecycle->didChangeAppLifecycleState(AppLifecycleState::resumed);
  settle();
  EXPECT_EQ(statusPolls(), before + 1);
  EXPECT_TRUE(getCode->hasOnTap()) << "READY enables the code before executeAfter";
  EXPECT_FALSE(left->isVisible());
}

TEST_F(PasswordResetTest, TheCodeBecomesAvailableAtExecuteAfterWithoutAPoll) {
  transport->setResponder([this](const auto&) { return statusReply("PENDING"); });
  openWait(ResetWaitArgs{u"+79991234567"_s, u"tok"_s, clock.now() + 30s});
  auto* getCode = find<PrimaryButton>(u"reset-wait-get-code"_s);
  EXPECT_EQ(find<KitLabel>(u"reset-wait-left"_s)->text(), u"0m left"_s);
  EXPECT_FALSE(getCode->hasOnTap());
  clock.advance(30s);
  settle();
  EXPECT_TRUE(getCode->hasOnTap());
  EXPECT_FALSE(find<KitLabel>(u"reset-wait-left"_s)->isVisible());
}

TEST_F(PasswordResetTest, WithoutExecuteAfterTheCodeIsAvailableAtOnceAndOutcomesReplaceTheWaitingView) {
  transport->enqueue(statusReply("PENDING"));
  openWait(ResetWaitArgs{u"+79991234567"_s, u"tok"_s, std::nullopt});
  EXPECT_FALSE(find<KitLabel>(u"reset-wait-available"_s)->isVisible());
  EXPECT_FALSE(find<KitLabel>(u"reset-wait-left"_s)->isVisible());
  EXPECT_TRUE(find<PrimaryButton>(u"reset-wait-get-code"_s)->hasOnTap());

  const std::vector<std::pair<const char*, QString>> outcomes = {
      {"CANCELLED", u"Request cancelled"_s},
      {"EXPIRED", u"Request expired"_s},
      {"SOMETHING_NEW", u"Password reset requested"_s}};
  for (const auto& [status, title] : outcomes) {
    transport->enqueue(statusReply(status));
    container->read(passwordResetWaitControllerProvider(u"tok"_s).notifier())->fetch();
    settle();
    EXPECT_EQ(find<KitLabel>(u"reset-wait-title"_s)->text(), title) << status;
    EXPECT_EQ(find<PrimaryButton>(u"reset-wait-get-code"_s)->isVisible(),
              title == u"Password reset requested"_s);
  }
}

struct ConfirmCase {
  const char* name;
  FakeReply reply;
  ResetConfirmOutcome outcome;
  std::optional<ResetConfirmError> error;
  std::optional<QString> serverMessage;
};

TEST_F(PasswordResetTest, ConfirmationFailuresAreMappedToOutcomesAndErrors) {
  const std::vector<ConfirmCase> cases = {
      {"404 without body", FakeReply::bytes(404, {}), ResetConfirmOutcome::gone, std::nullopt, std::nullopt},
      {"cancelled", errorReply(400, "RESET.CANCELLED"), ResetConfirmOutcome::gone, std::nullopt,
       std::nullopt},
      {"not found code", errorReply(410, "AUTH.RESET_NOT_FOUND"), ResetConfirmOutcome::gone, std::nullopt,
       std::nullopt},
      {"429", errorReply(429, "X"), ResetConfirmOutcome::failed, ResetConfirmError::rateLimited,
       std::nullopt},
      {"blocked", errorReply(400, "AUTH.OTP_VERIFY_BLOCKED"), ResetConfirmOutcome::failed,
       ResetConfirmError::rateLimited, std::nullopt},
      {"expired code", errorReply(400, "AUTH.OTP_EXPIRED"), ResetConfirmOutcome::failed,
       ResetConfirmError::invalidCode, std::nullopt},
      {"other", errorReply(400, "AUTH.WEIRD", "Nope"), ResetConfirmOutcome::failed,
       ResetConfirmError::generic, u"Nope"_s},
      {"offline", FakeReply::fail(HttpErrorKind::connectionError), ResetConfirmOutcome::failed,
       ResetConfirmError::network, std::nullopt},
  };
  for (const auto& c : cases) {
    transport->enqueue(c.reply);
    auto sub = container->listen(passwordResetConfirmControllerProvider(u"tok"_s), [](auto, auto) {});
    auto controller = container->read(passwordResetConfirmControllerProvider(u"tok"_s).notifier());
    const auto outcome = run([&]() { return controller->submit(u"123456"_s); });
    EXPECT_EQ(outcome, c.outcome) << c.name;
    EXPECT_EQ(controller->state(), (PasswordResetConfirmState{false, c.error, c.serverMessage})) << c.name;
    controller->clearError();
    EXPECT_EQ(controller->state(), PasswordResetConfirmState{}) << c.name;
    EXPECT_FALSE(storedTokens()) << c.name;
  }
}

TEST_F(PasswordResetTest, AConfirmedResetSavesTheTokensAndSignsIn) {
  auto sub = container->listen(passwordResetConfirmControllerProvider(u"tok"_s), [](auto, auto) {});
  auto controller = container->read(passwordResetConfirmControllerProvider(u"tok"_s).notifier());
  EXPECT_EQ(run([&]() { return controller->submit(u"123"_s); }), ResetConfirmOutcome::failed);
  EXPECT_TRUE(transport->requests().isEmpty()) << "a short code sends nothing";

  transport->enqueue(testing::envelopeReply({{"tokens", testing::tokensJson(1, 7)}}));
  transport->enqueue(testing::workspacesReply({{7, "MEMBER"}}));
  EXPECT_EQ(run([&]() { return controller->submit(u"123456"_s); }), ResetConfirmOutcome::done);
  const Json body = requestBody(0);
  EXPECT_EQ(transport->requests().at(0).url.path(), u"/api/v1/auth/password/reset/confirm"_s);
  EXPECT_EQ(body["resetToken"], "tok");
  EXPECT_EQ(body["code"], "123456");
  EXPECT_FALSE(body.contains("newPassword"));
  EXPECT_EQ(body["deviceInfo"]["platform"], "DESKTOP");
  auto tokens = storedTokens();
  ASSERT_TRUE(tokens);
  EXPECT_EQ(tokens->accessExpiresAt, clock.now() + 900s);
  EXPECT_EQ(session().kind(), AuthState::Kind::Authenticated);
  EXPECT_FALSE(controller->state().isSubmitting);
}

TEST_F(PasswordResetTest, TheResetStartOpensTheWaitOrTheConfirmationAndNamesARateLimit) {
  transport->enqueue(testing::envelopeReply({{"mode", "DELAYED"},
                                             {"resetToken", "r1"},
                                             {"executeAfter", "2026-01-01T10:30:00Z"},
                                             {"expiresAt", "2026-01-04T09:00:00Z"}}));
  auto delayed = run([&]() { return PasswordResetStart::request(container.get(), u"+7999"_s); });
  auto* wait = std::get_if<ResetStartDestination>(&delayed);
  ASSERT_TRUE(wait);
  EXPECT_EQ(wait->location, u"/auth/password-reset/wait"_s);
  auto waitArgs = std::any_cast<std::shared_ptr<const ResetWaitArgs>>(wait->extra);
  EXPECT_EQ(*waitArgs, (ResetWaitArgs{u"+7999"_s, u"r1"_s, foundation::DateTime::utc(2026, 1, 1, 10, 30)}));
  EXPECT_EQ(requestBody(0), (Json{{"phone", "+7999"}, {"deviceId", "install-1"}}));

  transport->enqueue(testing::envelopeReply(
      {{"mode", "IMMEDIATE"}, {"resetToken", "r2"}, {"expiresAt", "2026-01-04T09:00:00Z"}}));
  auto immediate = run([&]() { return PasswordResetStart::request(container.get(), u"+7999"_s); });
  auto* confirm = std::get_if<ResetStartDestination>(&immediate);
  ASSERT_TRUE(confirm);
  EXPECT_EQ(confirm->location, u"/auth/password-reset/confirm"_s);
  EXPECT_EQ(*std::any_cast<std::shared_ptr<const ResetConfirmArgs>>(confirm->extra),
            (ResetConfirmArgs{u"+7999"_s, u"r2"_s}));

  device->fails = true;
  transport->enqueue(errorReply(400, "AUTH.RESET_RATE_LIMIT"));
  auto limited = run([&]() { return PasswordResetStart::request(container.get(), u"+7999"_s); });
  EXPECT_EQ(std::get<ResetStartFailure>(limited), ResetStartFailure::rateLimited);
  EXPECT_FALSE(requestBody(2).contains("deviceId")) << "an unreadable identity sends no device id";

  transport->enqueue(errorReply(500, "SYSTEM.ERROR"));
  auto failed = run([&]() { return PasswordResetStart::request(container.get(), u"+7999"_s); });
  EXPECT_EQ(std::get<ResetStartFailure>(failed), ResetStartFailure::failed);
}

TEST_F(PasswordResetTest, TheRowsBuildTheirScreensFromTheirExtrasOnly) {
  setApplicationTheme(HalvorenTheme::light());
  AppScreenRegistry registry;
  registerResetScreens(registry);
  const std::any wait =
      std::make_shared<const ResetWaitArgs>(ResetWaitArgs{u"+7999"_s, u"tok"_s, std::nullopt});
  const std::any confirm = std::make_shared<const ResetConfirmArgs>(ResetConfirmArgs{u"+7999"_s, u"tok"_s});
  EXPECT_TRUE(registry.extraIs(u"ResetWaitArgs"_s, wait));
  EXPECT_FALSE(registry.extraIs(u"ResetWaitArgs"_s, confirm));
  EXPECT_TRUE(registry.extraIs(u"ResetConfirmArgs"_s, confirm));
  foundation::RouteState state;
  state.extra = confirm;
  EXPECT_EQ((*registry.builder(u"/auth/password-reset/wait"_s))(*container, state), nullptr);
  std::unique_ptr<QWidget> screen((*registry.builder(u"/auth/password-reset/confirm"_s))(*container, state));
  EXPECT_TRUE(dynamic_cast<PasswordResetConfirmScreen*>(screen.get()));
}

}  // namespace
}  // namespace halvoren
