// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/auth/application/password_login_controller.h"

#include "app/features/auth/presentation/password/password_login_screen.h"
#include "app/features/auth/presentation/shared/sign_in_test_support.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::FakeReply;
using foundation::Json;

const QString kPhone = u"+79991234567"_s;

class PasswordLoginControllerTest : public testing::SignInFixture {
 protected:
  void SetUp() override {
    SignInFixture::SetUp();
    keepAlive = container->listen(passwordLoginControllerProvider(kPhone), [](const auto&, const auto&) {});
  }
  std::shared_ptr<PasswordLoginController> controller() {
    return container->read(passwordLoginControllerProvider(kPhone).notifier());
  }
  PasswordLoginOutcome login(const QString& password, std::optional<QString> token = std::nullopt) {
    auto c = controller();
    return run([&]() -> QCoro::Task<PasswordLoginOutcome> { co_return co_await c->login(password, token); });
  }
  foundation::Subscription keepAlive;
};

TEST_F(PasswordLoginControllerTest, BlockedMinutesComeFromTheRetryAfterHeader) {
  const std::pair<std::optional<const char*>, int> cases[] = {
      {"61", 2},
      {"60", 1},
      {"120", 2},
      {"0", 5},
      {"soon", 5},
      {"1.5", 5},
      {std::nullopt, 5},
      // The largest number is limited to the longest delay (a hundred years) rather than overflowing.
      {"9223372036854775807", 100 * 365 * 24 * 60},
      {"99999999999999999999", 5}};
  for (const auto& [header, minutes] : cases) {
    SCOPED_TRACE(header.value_or("none"));
    FakeReply reply = errorReply(429, "RATE_LIMIT.EXCEEDED", "slow down");
    if (header) reply = std::move(reply).withHeader(u"retry-after"_s, QString::fromLatin1(*header));
    transport->enqueue(reply);
    EXPECT_EQ(login(u"secret"_s), PasswordLoginOutcome::failed);
    EXPECT_EQ(controller()->state().error, PasswordLoginError::blocked);
    EXPECT_EQ(controller()->state().blockedMinutes, minutes);
  }
}

TEST_F(PasswordLoginControllerTest, TheBlockedLineNamesTheMinutes) {
  QWidget widget;
  PasswordLoginState state = PasswordLoginState::initial(kPhone);
  state.error = PasswordLoginError::blocked;
  state.blockedMinutes = 2;
  EXPECT_EQ(passwordLoginErrorText(state, &widget), u"Too many attempts. Try again in 2 min"_s);
  state.blockedMinutes.reset();
  EXPECT_EQ(passwordLoginErrorText(state, &widget), u"Too many attempts. Try again in 5 min"_s);
  state.error = PasswordLoginError::generic;
  EXPECT_EQ(passwordLoginErrorText(state, &widget), u"Wrong password, check it and try again"_s);
  state.error = PasswordLoginError::network;
  EXPECT_EQ(passwordLoginErrorText(state, &widget), std::nullopt);
}

TEST_F(PasswordLoginControllerTest, RefusalsMapToTheirErrors) {
  struct Case {
    const char* name;
    FakeReply reply;
    PasswordLoginError error;
    std::optional<QString> message;
  };
  const Case cases[] = {
      {"blocked by code", errorReply(403, "AUTH.PASSWORD_LOGIN_BLOCKED", "x"), PasswordLoginError::blocked,
       std::nullopt},
      {"wrong password", errorReply(401, "AUTH.PASSWORD_LOGIN_FAILED", "x"), PasswordLoginError::invalid,
       std::nullopt},
      {"token expired", errorReply(401, "AUTH.INVALID_PASSWORD_TOKEN", "x"), PasswordLoginError::tokenExpired,
       std::nullopt},
      {"other", errorReply(400, "AUTH.ODD", "Odd"), PasswordLoginError::generic, u"Odd"_s},
      {"offline", FakeReply::fail(foundation::HttpErrorKind::connectionError), PasswordLoginError::network,
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    transport->enqueue(c.reply);
    EXPECT_EQ(login(u"secret"_s), PasswordLoginOutcome::failed);
    EXPECT_EQ(controller()->state().error, c.error);
    EXPECT_EQ(controller()->state().serverMessage, c.message);
    EXPECT_FALSE(controller()->state().isSubmitting);
  }
}

TEST_F(PasswordLoginControllerTest, ACodeRequiredReplyStoresNothingEvenWithTokens) {
  transport->enqueue(testing::envelopeReply(
      {{"codeRequired", true}, {"codeDelivery", "PUSH"}, {"tokens", testing::tokensJson()}}));
  EXPECT_EQ(login(u"secret"_s), PasswordLoginOutcome::codeRequired);
  EXPECT_TRUE(controller()->state().codePushDelivery);
  EXPECT_FALSE(storedTokens());
  EXPECT_FALSE(requestBody(0).contains("passwordToken"));
}

TEST_F(PasswordLoginControllerTest, TheCodeStepFinishesTheSignInWithItsToken) {
  transport->enqueue(
      testing::envelopeReply({{"codeRequired", false}, {"tokens", testing::tokensJson(1, 7, 600)}}));
  transport->enqueue(testing::workspacesReply({{7, "MEMBER"}}));
  const foundation::DateTime receivedAt = clock.now();
  EXPECT_EQ(login(u"secret"_s, u"pw-token"_s), PasswordLoginOutcome::loggedIn);
  EXPECT_EQ(requestBody(0)["passwordToken"], "pw-token");
  EXPECT_EQ(requestBody(0)["password"], "secret");
  const auto stored = storedTokens();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->accessExpiresAt, receivedAt + 600s);
  EXPECT_EQ(session().kind(), AuthState::Kind::Authenticated);
}

TEST_F(PasswordLoginControllerTest, NoTokensAndNoCodeIsAGenericFailureAndAnEmptyPasswordSendsNothing) {
  EXPECT_EQ(login(QString()), PasswordLoginOutcome::failed);
  EXPECT_EQ(controller()->state(), PasswordLoginState::initial(kPhone));
  EXPECT_TRUE(transport->requests().isEmpty());
  transport->enqueue(testing::envelopeReply({{"codeRequired", false}}));
  EXPECT_EQ(login(u"secret"_s), PasswordLoginOutcome::failed);
  EXPECT_EQ(controller()->state().error, PasswordLoginError::generic);
  EXPECT_FALSE(controller()->state().serverMessage);
  controller()->clearError();
  EXPECT_FALSE(controller()->state().error);
}

}  // namespace
}  // namespace halvoren
