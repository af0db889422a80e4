// Deleting the account against a scripted server: the body with and without a password, the refusals the
// screens tell apart, and the session reset that follows only a success.
#include "app/features/settings/application/delete_account_controller.h"
#include "app/features/settings/application/session_reset_testing.h"

#include "app/core/api/api_providers.h"
#include "app/core/api/api_test_support.h"
#include "app/core/errors/account_deleted_exception.h"
#include "app/core/session/account_exceptions.h"
#include "app/core/session/session_reset.h"

#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/testing/settle_ui.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;

class DeleteAccountControllerTest : public testing::ApiClientFixture {
 protected:
  void SetUp() override {
    auto resets = resets_;
    container_ = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        apiClientProvider.overrideWithValue(client),
        foundation::clockProvider.overrideWithValue(
            std::shared_ptr<foundation::Clock>(&clock, [](foundation::Clock*) {})),
        sessionResetProvider.overrideWithValue(SessionReset([resets] { return countReset(resets); })),
    });
    subscription_ = container_->listen(
        deleteAccountControllerProvider, [](const auto&, const auto&) {}, false);
    settle();
  }
  void TearDown() override {
    subscription_ = {};
    container_.reset();
  }
  void settle() { foundation::testing::settleUi(clock); }
  // Deletes and answers the kind of failure: "" for success.
  QString deleteWith(std::optional<QString> password) {
    auto outcome = std::make_shared<QString>(u"running"_s);
    auto controller = container_->read(deleteAccountControllerProvider.notifier());
    foundation::spawn(run(controller->deleteAccount(std::move(password)), outcome), u"[Test]"_s);
    settle();
    return *outcome;
  }
  static QCoro::Task<> run(QCoro::Task<> task, std::shared_ptr<QString> outcome) {
    try {
      co_await std::move(task);
      *outcome = QString();
    } catch (const PasswordRequiredException&) {
      *outcome = u"password"_s;
    } catch (const AccountDeletedException&) {
      *outcome = u"deleted"_s;
    } catch (const NotInGracePeriodException&) {
      *outcome = u"grace"_s;
    } catch (...) {
      *outcome = u"other"_s;
    }
  }
  static FakeReply deleted() {
    return FakeReply::json(
        200, {{"success", true},
              {"data", {{"deletedAt", "2026-05-04T12:00:00Z"}, {"hardDeleteAt", "2026-06-03T12:00:00Z"}}},
              {"error", nullptr},
              {"meta", {{"requestId", "r"}}}});
  }

  std::shared_ptr<int> resets_ = std::make_shared<int>(0);
  std::unique_ptr<foundation::ProviderContainer> container_;
  foundation::Subscription subscription_;
};

TEST_F(DeleteAccountControllerTest, WithoutAPasswordTheBodyIsNullAndASuccessEndsTheSession) {
  transport->enqueue(deleted());
  EXPECT_EQ(deleteWith(std::nullopt), QString());
  ASSERT_EQ(transport->requests().size(), 1);
  const auto& request = transport->requests()[0];
  EXPECT_EQ(request.method, "DELETE");
  EXPECT_EQ(request.url.path(), u"/api/v1/users/me"_s);
  EXPECT_EQ(request.body.value_or(QByteArray()), QByteArray("null"));
  EXPECT_EQ(*resets_, 1);
  EXPECT_TRUE(container_->read(deleteAccountControllerProvider).isLoading()) << "stays busy until signed out";
}

TEST_F(DeleteAccountControllerTest, APasswordIsSentAsTyped) {
  transport->enqueue(deleted());
  EXPECT_EQ(deleteWith(u"  s3cret "_s), QString());
  const Json body = foundation::parseJson(*transport->requests()[0].body);
  EXPECT_EQ(foundation::jsonString(body.at("password")), u"  s3cret "_s);
}

TEST_F(DeleteAccountControllerTest, RefusalsAreKeptAndRethrownAndTheSessionStays) {
  struct Case {
    FakeReply reply;
    QString outcome;
  };
  const Case cases[] = {{errorReply(403, "AUTH.PASSWORD_REQUIRED", "Enter the password"), u"password"_s},
                        {errorReply(403, "AUTH.ACCOUNT_DELETED"), u"deleted"_s},
                        {errorReply(404, "USER.NOT_IN_GRACE_PERIOD"), u"grace"_s},
                        {errorReply(403, "AUTH.FORBIDDEN"), u"other"_s},
                        {FakeReply::fail(foundation::HttpErrorKind::connectionError), u"other"_s}};
  for (const Case& c : cases) {
    transport->enqueue(c.reply);
    EXPECT_EQ(deleteWith(std::nullopt), c.outcome);
    const auto state = container_->read(deleteAccountControllerProvider);
    EXPECT_TRUE(state.hasError()) << c.outcome.toStdString();
    EXPECT_FALSE(state.isLoading()) << "the row is tappable again";
  }
  EXPECT_EQ(*resets_, 0);
}

}  // namespace
}  // namespace halvoren
