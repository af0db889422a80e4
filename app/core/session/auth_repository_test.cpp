// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/session/auth_repository.h"

#include "app/core/api/api_test_support.h"
#include "app/core/errors/account_deleted_exception.h"
#include "app/core/session/account_exceptions.h"
#include "app/core/session/empty_reply_error.h"
#include "app/core/session/session_test_support.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::FakeReply;
using foundation::HttpErrorKind;
using foundation::Json;
using foundation::testing::runAsync;

class AuthRepositoryTest : public testing::ApiClientFixture {
 protected:
  AuthRepository repository{client};

  // The text of what deleteAccount (or restoreAccount) failed with, prefixed with its kind.
  QString failureOf(FakeReply reply, bool restore = false) {
    transport->enqueue(std::move(reply));
    try {
      if (restore) {
        api::RestoreAccountRequest request;
        request.deviceInfo.deviceId = u"d"_s;
        request.deviceInfo.deviceName = u"pc"_s;
        request.deviceInfo.platform = api::DeviceInfoPlatformEnum::DESKTOP;
        runAsync(clock, [&]() -> QCoro::Task<> { co_await repository.restoreAccount(request); });
      } else {
        runAsync(clock, [&]() -> QCoro::Task<> { co_await repository.deleteAccount(std::nullopt); });
      }
    } catch (const PasswordRequiredException& e) {
      return u"password: "_s + e.toString();
    } catch (const NotInGracePeriodException& e) {
      return u"grace: "_s + e.toString();
    } catch (const AccountDeletedException& e) {
      return u"deleted: "_s + (e.hardDeleteAt() ? e.hardDeleteAt()->toIso8601String() : u"-"_s);
    } catch (const foundation::HttpException& e) {
      return u"http: "_s + foundation::httpErrorKindName(e.kind()) + u" "_s +
             QString::number(e.response() ? e.response()->statusCode.value_or(0) : 0);
    }
    return u"succeeded"_s;
  }
};

TEST_F(AuthRepositoryTest, RefusalsMapToTheirExceptionsOnlyWithTheirOwnStatus) {
  Json deleted = {
      {"success", false},
      {"error", {{"code", "AUTH.ACCOUNT_DELETED"}}},
      {"data", {{"deletedAt", "2026-01-01T00:00:00Z"}, {"hardDeleteAt", "2026-02-01T00:00:00Z"}}}};
  struct Case {
    const char* name;
    FakeReply reply;
    bool restore;
    QString expected;
  };
  const Case cases[] = {
      {"password, with message", errorReply(403, "AUTH.PASSWORD_REQUIRED", "Enter your password"), false,
       u"password: PasswordRequiredException: Enter your password"_s},
      {"password, no message", errorReply(403, "AUTH.PASSWORD_REQUIRED"), false,
       u"password: PasswordRequiredException: cloud password required"_s},
      {"grace period, no message", errorReply(404, "USER.NOT_IN_GRACE_PERIOD"), true,
       u"grace: NotInGracePeriodException: not in grace period"_s},
      {"grace period, with message", errorReply(404, "USER.NOT_IN_GRACE_PERIOD", "Too late"), true,
       u"grace: NotInGracePeriodException: Too late"_s},
      {"deleted", FakeReply::json(403, deleted), true, u"deleted: 2026-02-01T00:00:00.000Z"_s},
      {"password code on a 404", errorReply(404, "AUTH.PASSWORD_REQUIRED"), false,
       u"http: badResponse 404"_s},
      {"grace code on a 403", errorReply(403, "USER.NOT_IN_GRACE_PERIOD"), true, u"http: badResponse 403"_s},
      {"another 403", errorReply(403, "AUTH.FORBIDDEN"), false, u"http: badResponse 403"_s},
      {"another 404", errorReply(404, "USER.NOT_FOUND"), true, u"http: badResponse 404"_s},
      {"no connection", FakeReply::fail(HttpErrorKind::connectionError), false, u"http: connectionError 0"_s},
  };
  for (const auto& c : cases) EXPECT_EQ(failureOf(c.reply, c.restore), c.expected) << c.name;
}

TEST_F(AuthRepositoryTest, DeletionSendsThePasswordOnlyWhenGivenAndRestoreReturnsTheTokensUntouched) {
  const Json deletedReply = {{"deletedAt", "2026-01-01T00:00:00Z"}, {"hardDeleteAt", "2026-02-01T00:00:00Z"}};
  transport->enqueue(testing::envelopeReply(deletedReply));
  transport->enqueue(testing::envelopeReply(deletedReply));
  runAsync(clock, [&]() -> QCoro::Task<> { co_await repository.deleteAccount(std::nullopt); });
  auto response = runAsync(clock, [&]() -> QCoro::Task<api::DeleteAccountResponse> {
    co_return co_await repository.deleteAccount(u"pw"_s);
  });
  ASSERT_EQ(transport->requests().size(), 2);
  EXPECT_EQ(transport->requests()[0].method, QByteArray("DELETE"));
  EXPECT_EQ(transport->requests()[0].body.value_or(QByteArray()), QByteArray("null"));
  EXPECT_EQ(foundation::parseJson(*transport->requests()[1].body), Json({{"password", "pw"}}));
  EXPECT_EQ(response.hardDeleteAt, foundation::DateTime::utc(2026, 2, 1));

  transport->enqueue(testing::tokensReply(u"acc"_s, 900, 86400));
  api::RestoreAccountRequest request;
  request.deviceInfo.deviceId = u"d"_s;
  request.deviceInfo.deviceName = u"pc"_s;
  auto tokens = runAsync(clock, [&]() -> QCoro::Task<api::AuthTokens> {
    co_return co_await repository.restoreAccount(request);
  });
  EXPECT_EQ(tokens.accessToken, u"acc"_s);
  EXPECT_EQ(tokens.accessExpiresIn, 900);
  EXPECT_EQ(tokens.refreshExpiresIn, 86400);
  EXPECT_TRUE(transport->requests()[2].url.path().endsWith(u"/api/v1/users/me/restore"_s));

  transport->enqueue(FakeReply::bytes(200, QByteArray()));
  EXPECT_THROW(runAsync(clock, [&]() -> QCoro::Task<> { co_await repository.deleteAccount(std::nullopt); }),
               EmptyReplyError);
}

}  // namespace
}  // namespace halvoren
