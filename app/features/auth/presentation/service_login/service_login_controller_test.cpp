// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/auth/application/service_login_controller.h"

#include "app/features/auth/presentation/shared/sign_in_test_support.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::FakeReply;

const QString kPhone = u"+79990000000"_s;

class ServiceLoginControllerTest : public testing::SignInFixture {
 protected:
  void SetUp() override {
    SignInFixture::SetUp();
    keepAlive = container->listen(serviceLoginControllerProvider(kPhone), [](const auto&, const auto&) {});
  }
  std::shared_ptr<ServiceLoginController> controller() {
    return container->read(serviceLoginControllerProvider(kPhone).notifier());
  }
  bool submit(const QString& password) {
    bool succeeded = false;
    auto c = controller();
    run([&]() -> QCoro::Task<> {
      co_await c->submit(password, ServiceLoginTexts(u"too-many"_s, u"wrong"_s, u"network"_s),
                         [&] { succeeded = true; });
    });
    return succeeded;
  }
  foundation::Subscription keepAlive;
};

TEST_F(ServiceLoginControllerTest, ASuccessStoresTheTokensAndSignsIn) {
  transport->enqueue(testing::envelopeReply(testing::tokensJson(1, 7, 900, 3600)));
  transport->enqueue(testing::workspacesReply({{7, "MEMBER"}}));
  const foundation::DateTime receivedAt = clock.now();
  EXPECT_TRUE(submit(u"review-pass"_s));
  EXPECT_EQ(requestPaths().first(), u"POST /api/v1/auth/service-login"_s);
  EXPECT_EQ(requestBody(0)["phone"], "+79990000000");
  EXPECT_EQ(requestBody(0)["deviceInfo"]["platform"], "DESKTOP");
  const auto stored = storedTokens();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->refreshExpiresAt, receivedAt + 3600s);
  EXPECT_EQ(session().kind(), AuthState::Kind::Authenticated);
}

TEST_F(ServiceLoginControllerTest, FailuresShowUnderTheFieldOrAsTheBanner) {
  struct Case {
    const char* name;
    FakeReply reply;
    std::optional<QString> inlineError;
    bool banner;
  };
  const Case cases[] = {
      {"rate limited", errorReply(429, "RATE_LIMIT.EXCEEDED", "x"), u"too-many"_s, false},
      {"blocked", errorReply(403, "AUTH.SERVICE_LOGIN_BLOCKED", "x"), u"too-many"_s, false},
      {"wrong password", errorReply(401, "AUTH.SERVICE_LOGIN_FAILED", "x"), u"wrong"_s, false},
      {"validation with a message", errorReply(400, "VALIDATION.FAILED", "Phone is malformed"),
       u"Phone is malformed"_s, false},
      {"validation without a message", errorReply(400, "VALIDATION.FAILED"), u"wrong"_s, false},
      {"offline", FakeReply::fail(foundation::HttpErrorKind::receiveTimeout), std::nullopt, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    transport->enqueue(c.reply);
    EXPECT_FALSE(submit(u"pass"_s));
    EXPECT_EQ(controller()->state().inlineError, c.inlineError);
    EXPECT_EQ(controller()->state().networkError, c.banner);
    EXPECT_FALSE(controller()->state().isSubmitting);
  }
  EXPECT_FALSE(storedTokens());
}

TEST_F(ServiceLoginControllerTest, AnEmptyPasswordSendsNothing) {
  EXPECT_FALSE(submit(QString()));
  EXPECT_TRUE(transport->requests().isEmpty());
}

}  // namespace
}  // namespace halvoren
