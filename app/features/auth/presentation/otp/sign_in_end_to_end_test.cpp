// ctest-label: realtime (loopback sockets and servers, on real time)
// The sign-in road against the local test backend: phone, code from the backend, session, "/home".
#include "app/core/api/api_clients.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/navigation/app_router.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/features/auth/application/phone_entry_controller.h"
#include "app/features/auth/presentation/otp/otp_screen.h"
#include "app/features/auth/presentation/otp/sign_in_screens.h"
#include "app/features/auth/presentation/phone/phone_entry_screen.h"
#include "app/features/auth/presentation/shared/sign_in_test_support.h"
#include "foundation/http/interceptor.h"
#include "tests/support/test_backend.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::testing::spinUntil;

// What the app's authentication interceptor does on the happy path: the stored access token as the bearer.
class StoredBearer : public foundation::Interceptor {
 public:
  explicit StoredBearer(std::shared_ptr<TokenStore> store) : store_(std::move(store)) {}
  QCoro::Task<foundation::RequestAction> onRequest(
      std::shared_ptr<foundation::RequestOptions> options) override {
    const auto tokens = co_await store_->read();
    if (tokens) options->headers.set(u"Authorization"_s, u"Bearer "_s + tokens->accessToken);
    co_return foundation::RequestAction::next(std::move(options));
  }

 private:
  std::shared_ptr<TokenStore> store_;
};

class SignInEndToEndTest : public testing::SignInFixture {
 protected:
  void SetUp() override {
    setApplicationTheme(HalvorenTheme::light());
    backend.seed(u"demo"_s);
    ASSERT_TRUE(backend.start());
    foundation::BaseOptions base;
    base.baseUrl = backend.baseUrl();
    client = std::make_shared<foundation::HttpClient>(base, makeQtHttpTransport());
    client->interceptors().append(std::make_shared<StoredBearer>(store));
    registerSignInScreens(registry);

    std::vector<foundation::Route> routes;
    for (const QString& pattern :
         {u"/auth/phone"_s, u"/auth/otp"_s, u"/auth/password-login"_s, u"/auth/service-login"_s}) {
      routes.push_back(foundation::Route::screen(pattern, [this, pattern](const foundation::RouteState& s) {
        return (*registry.builder(pattern))(*container, s);
      }));
    }
    routes.push_back(
        foundation::Route::screen(u"/home"_s, [](const foundation::RouteState&) { return new QWidget; }));
    router = std::make_shared<foundation::Router>(foundation::Router::Options{routes, {}, u"/auth/phone"_s});
    container = makeContainer(
        {deviceIdentityServiceProvider.overrideWith(
             [d = device](foundation::Ref&) -> std::shared_ptr<DeviceIdentityService> { return d; }),
         appRouterProvider.overrideWithValue(router)});
  }

  void TearDown() override {
    screen.reset();
    clearApplicationTheme();
  }

  // The screen of the router's top page, built the way the router view builds it.
  QWidget* showTopPage() {
    const foundation::RouterPage& page = router->pages().last();
    screen.reset(page.route->builder(page.state));
    screen->resize(420, 760);
    screen->show();
    return screen.get();
  }

  testing::TestBackend backend{clock};
  AppScreenRegistry registry;
  std::shared_ptr<foundation::Router> router;
  std::unique_ptr<QWidget> screen;
};

TEST_F(SignInEndToEndTest, APhoneAndItsCodeSignTheUserIntoTheChurchAndLandHome) {
  auto* phone = qobject_cast<PhoneEntryScreen*>(showTopPage());
  ASSERT_TRUE(phone);
  auto controller = container->read(phoneEntryControllerProvider.notifier());
  for (int i = 0; i < 3; ++i) controller->toggleConsent(i, true);
  phone->phoneText().setText(u"9990000001"_s);
  auto* getCode = phone->findChild<PrimaryButton*>(u"phone-entry-submit"_s);
  ASSERT_TRUE(getCode);
  ASSERT_TRUE(getCode->isEnabled());
  QTest::mouseClick(getCode, Qt::LeftButton, {}, getCode->rect().center());
  ASSERT_TRUE(spinUntil([&] { return router->location() == u"/auth/otp"_s; }, std::chrono::seconds(10)));

  const std::optional<QString> code = backend.sentCode(testing::TestBackend::demoPhone());
  ASSERT_TRUE(code);
  auto* otp = qobject_cast<OtpScreen*>(showTopPage());
  ASSERT_TRUE(otp);
  otp->codeText().setText(*code);  // the sixth digit submits by itself
  ASSERT_TRUE(spinUntil([&] { return router->location() == u"/home"_s; }, std::chrono::seconds(10)));

  const AuthState state = container->read(authStateControllerProvider);
  EXPECT_EQ(state.kind(), AuthState::Kind::Authenticated);
  EXPECT_EQ(state.workspaceId(), QString::number(testing::TestBackend::demoWorkspaceId));  // "Grace Church"
  const auto tokens = storedTokens();
  ASSERT_TRUE(tokens);
  EXPECT_TRUE(tokens->accessExpiresAt.isAfter(clock.now()));
}

}  // namespace
}  // namespace halvoren
