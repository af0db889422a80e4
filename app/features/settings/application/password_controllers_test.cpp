// The password controllers against a scripted server: what each mutation sends, how every refusal is
// classified (the code before the status), the single-request guard, and the status with and without data.
#include "app/features/settings/application/password_mutation_controller.h"
#include "app/features/settings/application/password_security_controller.h"

#include "app/core/api/api_providers.h"
#include "app/core/api/api_test_support.h"

#include "foundation/async/shared_future.h"
#include "foundation/di/clock_provider.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::FakeReply;
using foundation::HttpErrorKind;
using foundation::Json;

FakeReply okReply(Json data = nullptr) {
  return FakeReply::json(
      200,
      {{"success", true}, {"data", std::move(data)}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}});
}

class PasswordControllersTest : public testing::ApiClientFixture {
 protected:
  void SetUp() override {
    container = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        apiClientProvider.overrideWithValue(client),
        foundation::clockProvider.overrideWithValue(
            std::shared_ptr<foundation::Clock>(&clock, [](foundation::Clock*) {})),
    });
    keepAlive = container->listen(passwordMutationControllerProvider, [](const auto&, const auto&) {});
  }
  void TearDown() override {
    keepAlive = {};
    container.reset();
  }

  std::shared_ptr<PasswordMutationController> mutation() {
    return container->read(passwordMutationControllerProvider.notifier());
  }
  bool setPassword(std::optional<QString> current, QString fresh, std::optional<QString> code) {
    return foundation::testing::runTask(clock, mutation()->setPassword(current, fresh, code));
  }
  Json body(int index) const { return foundation::parseJson(*transport->requests().at(index).body); }
  QString path(int index) const {
    const auto& r = transport->requests().at(index);
    return QString::fromLatin1(r.method) + u' ' + r.url.path();
  }

  std::unique_ptr<foundation::ProviderContainer> container;
  foundation::Subscription keepAlive;
};

TEST_F(PasswordControllersTest, MutationsSendOnlyTheMembersGiven) {
  transport->enqueue(okReply());
  EXPECT_TRUE(setPassword(std::nullopt, u"fresh-pass"_s, std::nullopt));
  EXPECT_EQ(path(0), u"POST /api/v1/auth/password"_s);
  EXPECT_EQ(body(0), (Json{{"newPassword", "fresh-pass"}}));

  transport->enqueue(okReply());
  EXPECT_TRUE(setPassword(u" old "_s, u"fresh-pass"_s, std::nullopt));
  EXPECT_EQ(body(1), (Json{{"newPassword", "fresh-pass"}, {"currentPassword", " old "}}));

  transport->enqueue(okReply());
  EXPECT_TRUE(setPassword(std::nullopt, u"fresh-pass"_s, u"1234"_s));
  EXPECT_EQ(body(2), (Json{{"newPassword", "fresh-pass"}, {"otpCode", "1234"}}));

  transport->enqueue(okReply());
  EXPECT_TRUE(foundation::testing::runTask(clock, mutation()->deletePassword(QString())));
  EXPECT_EQ(path(3), u"POST /api/v1/auth/password/delete"_s);
  EXPECT_EQ(body(3), (Json{{"currentPassword", ""}}));
  EXPECT_EQ(mutation()->state(), PasswordMutationState{});
}

TEST_F(PasswordControllersTest, FailuresBecomeTheKindsTheWizardWords) {
  struct Case {
    const char* name;
    FakeReply reply;
    PasswordMutationError error;
    std::optional<QString> message;
  };
  const Case cases[] = {
      {"refused current password", errorReply(400, "AUTH.CURRENT_PASSWORD_INVALID", "no"),
       PasswordMutationError::currentPasswordInvalid, std::nullopt},
      {"refused code", errorReply(400, "AUTH.INVALID_OTP", "no"),
       PasswordMutationError::currentPasswordInvalid, std::nullopt},
      {"expired code", errorReply(400, "AUTH.OTP_EXPIRED", "no"),
       PasswordMutationError::currentPasswordInvalid, std::nullopt},
      {"429 with a refused code is still refused", errorReply(429, "AUTH.INVALID_OTP", "no"),
       PasswordMutationError::currentPasswordInvalid, std::nullopt},
      {"429 with another code", errorReply(429, "RATE.LIMIT", "slow"), PasswordMutationError::rateLimited,
       std::nullopt},
      {"429 without a code", errorReply(429, nullptr), PasswordMutationError::rateLimited, std::nullopt},
      {"rate limit code", errorReply(400, "AUTH.PASSWORD_RATE_LIMIT", "x"),
       PasswordMutationError::rateLimited, std::nullopt},
      {"attempts exceeded", errorReply(403, "AUTH.OTP_ATTEMPTS_EXCEEDED", "x"),
       PasswordMutationError::rateLimited, std::nullopt},
      {"verify blocked", errorReply(403, "AUTH.OTP_VERIFY_BLOCKED", "x"), PasswordMutationError::rateLimited,
       std::nullopt},
      {"other refusal keeps its message", errorReply(400, "AUTH.WEIRD", "Odd thing"),
       PasswordMutationError::generic, u"Odd thing"_s},
      {"refusal without a message", errorReply(500, "SERVER.DOWN"), PasswordMutationError::generic,
       std::nullopt},
      {"undecodable success", FakeReply::text(200, u"{\"success\": tru"_s), PasswordMutationError::generic,
       std::nullopt},
      {"connection time-out", FakeReply::fail(HttpErrorKind::connectionTimeout),
       PasswordMutationError::network, std::nullopt},
      {"offline", FakeReply::fail(HttpErrorKind::connectionError), PasswordMutationError::network,
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    transport->enqueue(c.reply);
    EXPECT_FALSE(setPassword(u"old"_s, u"fresh-pass"_s, std::nullopt));
    EXPECT_EQ(mutation()->state(),
              (PasswordMutationState{.isSubmitting = false, .error = c.error, .serverMessage = c.message}));
  }
}

TEST_F(PasswordControllersTest, ASecondPressWhileOneRunsSendsNothing) {
  transport->enqueue(okReply().withResponseDelay(2s));
  foundation::SharedFuture<bool> first(mutation()->setPassword(std::nullopt, u"fresh-pass"_s, std::nullopt));
  EXPECT_TRUE(mutation()->state().isSubmitting);
  EXPECT_FALSE(foundation::testing::runTask(clock, mutation()->deletePassword(u"x"_s)));
  EXPECT_TRUE(mutation()->state().isSubmitting);
  EXPECT_TRUE(foundation::testing::runTask(clock, first.toTask()));
  EXPECT_EQ(transport->requests().size(), 1);
  EXPECT_FALSE(mutation()->state().isSubmitting);
}

TEST_F(PasswordControllersTest, ClearErrorDropsTheMessageAndLeavesACleanStateAlone) {
  auto controller = mutation();
  int changes = 0;
  auto counting =
      container->listen(passwordMutationControllerProvider, [&](const auto&, const auto&) { ++changes; });
  controller->clearError();
  EXPECT_EQ(changes, 0);
  transport->enqueue(errorReply(400, "AUTH.WEIRD", "Odd"));
  EXPECT_FALSE(setPassword(std::nullopt, u"fresh-pass"_s, std::nullopt));
  ASSERT_EQ(controller->state().serverMessage, u"Odd"_s);
  controller->clearError();
  EXPECT_EQ(controller->state(), PasswordMutationState{});
  EXPECT_EQ(controller->state().toString(),
            u"PasswordMutationState(isSubmitting: false, error: null, serverMessage: null)"_s);
}

TEST_F(PasswordControllersTest, TheStatusReadsDataOrFallsBackToNoPassword) {
  transport->enqueue(okReply(Json{{"enabled", true}, {"updatedAt", "2026-03-01T10:00:00.000Z"}}));
  auto keep = container->listen(passwordSecurityControllerProvider, [](const auto&, const auto&) {});
  const PasswordStatus first =
      foundation::testing::runTask(clock, container->future(passwordSecurityControllerProvider));
  EXPECT_TRUE(first.enabled);
  ASSERT_TRUE(first.updatedAt);
  EXPECT_EQ(first.updatedAt->toIso8601String(), u"2026-03-01T10:00:00.000Z"_s);
  EXPECT_EQ(path(0), u"GET /api/v1/auth/password"_s);

  auto controller = container->read(passwordSecurityControllerProvider.notifier());
  transport->enqueue(okReply(nullptr).withResponseDelay(1s));
  foundation::SharedFuture<void> refreshing(controller->refresh());
  EXPECT_TRUE(container->read(passwordSecurityControllerProvider).isLoading());
  EXPECT_FALSE(container->read(passwordSecurityControllerProvider).hasValue())
      << "a refresh shows the progress indicator, not the old page";
  foundation::testing::runTask(clock, refreshing.toTask());
  EXPECT_EQ(container->read(passwordSecurityControllerProvider).value(),
            (PasswordStatus{false, std::nullopt}));

  transport->enqueue(errorReply(500, "SERVER.DOWN"));
  foundation::testing::runTask(clock, controller->refresh());
  EXPECT_TRUE(container->read(passwordSecurityControllerProvider).hasError());
}

}  // namespace
}  // namespace halvoren
