// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/auth/presentation/reset/password_reset_confirm_screen.h"
#include "app/core/navigation/app_router.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/features/auth/domain/args/password_login_args.h"
#include "app/features/auth/presentation/shared/sign_in_test_support.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <QtWidgets/QApplication>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace halvoren {
namespace {

using foundation::FakeReply;

class PasswordResetConfirmScreenTest : public testing::SignInFixture {
 protected:
  void SetUp() override {
    std::vector<foundation::Route> routes;
    for (const QString& path : {u"/auth/phone"_s, u"/auth/password-reset/confirm"_s,
                                u"/auth/password-login"_s, u"/home"_s, u"/settings/security/password"_s}) {
      routes.push_back(
          foundation::Route::screen(path, [](const foundation::RouteState&) -> QWidget* { return nullptr; }));
    }
    router_ = std::make_shared<foundation::Router>(
        foundation::Router::Options{std::move(routes), {}, u"/auth/password-reset/confirm"_s});
    container = makeContainer(
        {deviceIdentityServiceProvider.overrideWith(
             [d = device](foundation::Ref&) -> std::shared_ptr<DeviceIdentityService> { return d; }),
         appRouterProvider.overrideWithValue(router_)});
    setApplicationTheme(HalvorenTheme::light());
    screen_ = std::make_unique<PasswordResetConfirmScreen>(*container,
                                                           ResetConfirmArgs{u"+79991234567"_s, u"tok"_s});
    screen_->resize(420, 800);
    screen_->show();
    settle();
  }
  void TearDown() override {
    screen_.reset();
    container.reset();
    clearApplicationTheme();
  }
  void settle() { foundation::testing::settleUi(); }
  int confirmRequests() const {
    int n = 0;
    for (const auto& r : transport->requests()) n += r.url.path() == u"/api/v1/auth/password/reset/confirm"_s;
    return n;
  }
  bool waitFor(const std::function<bool()>& ready) { return foundation::testing::spinUntil(ready, 5s); }

  std::shared_ptr<foundation::Router> router_;
  std::unique_ptr<PasswordResetConfirmScreen> screen_;
};

TEST_F(PasswordResetConfirmScreenTest, TheSixthDigitSubmitsOnceAndAVanishedResetLeadsToThePasswordLogin) {
  auto* confirm = screen_->findChild<PrimaryButton*>(u"reset-confirm-submit"_s);
  screen_->code().setText(u"12345"_s);
  settle();
  EXPECT_FALSE(confirm->hasOnTap());
  EXPECT_EQ(confirmRequests(), 0);

  transport->enqueue(errorReply(400, "RESET.CANCELLED"));
  screen_->code().setText(u"123456"_s);
  ASSERT_TRUE(waitFor([&] { return router_->location() == u"/auth/password-login"_s; }));
  EXPECT_EQ(confirmRequests(), 1);
  const auto* args = router_->pages().last().state.extraAs<std::shared_ptr<const PasswordLoginArgs>>();
  ASSERT_TRUE(args);
  EXPECT_EQ(**args, (PasswordLoginArgs{u"+79991234567"_s, false}));
}

TEST_F(PasswordResetConfirmScreenTest, ARefusedCodeShowsItsReasonUntilTheCodeIsEdited) {
  transport->enqueue(errorReply(429, "RATE"));
  screen_->code().setText(u"123456"_s);
  auto* error = screen_->findChild<KitLabel*>(u"reset-confirm-error"_s);
  ASSERT_TRUE(waitFor([&] { return error->isVisible(); }));
  EXPECT_EQ(error->text(), u"Please wait a minute before trying again"_s);
  screen_->code().setText(u"12345"_s);
  settle();
  EXPECT_FALSE(error->isVisible());
}

TEST_F(PasswordResetConfirmScreenTest, AfterTheSignInTheOfferOfANewPasswordLandsOnHome) {
  for (const bool create : {false, true}) {
    transport->enqueue(testing::envelopeReply({{"tokens", testing::tokensJson(1, 7)}}));
    transport->enqueue(testing::workspacesReply({{7, "MEMBER"}}));
    screen_->code().setText(QString());
    screen_->code().setText(u"123456"_s);
    const QString key = create ? u"halvoren-dialog-primary"_s : u"halvoren-dialog-secondary"_s;
    QWidget* action = nullptr;
    ASSERT_TRUE(waitFor([&] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        for (auto* found : top->findChildren<TapTarget*>(key)) {
          if (found->isVisible()) action = found;
        }
      }
      return action != nullptr;
    }));
    EXPECT_EQ(session().kind(), AuthState::Kind::Authenticated) << "signed in before the offer";
    static_cast<TapTarget*>(action)->tap();
    ASSERT_TRUE(waitFor([&] { return router_->location() != u"/auth/password-reset/confirm"_s; }));
    settle();
    EXPECT_EQ(router_->location(), create ? u"/settings/security/password"_s : u"/home"_s);
    EXPECT_EQ(router_->pages().first().state.location, u"/home"_s);
    router_->go(u"/auth/password-reset/confirm"_s);
    settle();
  }
}

}  // namespace
}  // namespace halvoren
