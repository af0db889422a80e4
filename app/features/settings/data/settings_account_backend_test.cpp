// ctest-label: realtime (loopback sockets and servers on real time)
// The account settings' routes of the local test backend as the client's REST objects reach them: the
// devices, the deletion with and without a password and the restore, the banner, the platform flag and the
// ratings.
#include "foundation/async/fake_clock.h"
#include "foundation/http/http_client.h"
#include "foundation/http/http_exception.h"
#include "foundation/testing/run_async.h"
#include "halvoren_api/api/app_rating_api.h"
#include "halvoren_api/api/auth_api.h"
#include "halvoren_api/api/user_account_lifecycle_api.h"
#include "tests/support/backend/settings_account_routes.h"
#include "tests/support/backend_session_testing.h"
#include "tests/support/test_backend.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::HttpException;
using foundation::Json;
using foundation::testing::runTask;
using testing::TestBackend;

template <typename T>
QString refusalOf(QCoro::Task<T> task) {
  try {
    runTask(std::move(task));
  } catch (const HttpException& e) {
    const Json* body = e.response() ? e.response()->data.json() : nullptr;
    if (body && body->contains("error")) return foundation::jsonString((*body)["error"]["code"]);
    return u"no body"_s;
  }
  return u"accepted"_s;
}

class SettingsAccountBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend_.seed(u"demo"_s));
    ASSERT_TRUE(backend_.start());
    client_ = testing::signInToBackend(backend_, realClock_, TestBackend::demoPhone()).client;
  }
  Json getJson(const QString& path) {
    auto options = client_->compose(u"GET"_s, path);
    const foundation::HttpResponse response = runTask(client_->fetch(options));
    return response.data.json() ? *response.data.json() : Json();
  }

  foundation::SystemClock realClock_;
  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  TestBackend backend_{*clock_};
  std::shared_ptr<foundation::HttpClient> client_;
};

TEST_F(SettingsAccountBackendTest, ThisDeviceAndTwoOthersOfWhichOnlyTheOthersCanBeEnded) {
  const api::AuthApi auth(client_);
  const auto listed = runTask(auth.listSessions());
  ASSERT_TRUE(listed.data);
  ASSERT_EQ(listed.data->data.size(), 3);
  QList<qint64> others;
  qint64 current = 0;
  for (const api::SessionInfo& s : listed.data->data) {
    if (s.isCurrent)
      current = s.id;
    else
      others.append(s.id);
  }
  ASSERT_EQ(others.size(), 2);
  runTask(auth.deleteSession(others[0]));
  EXPECT_EQ(runTask(auth.listSessions()).data->data.size(), 2);
  EXPECT_EQ(refusalOf(auth.deleteSession(current)), u"REQUEST.INVALID"_s);
  EXPECT_EQ(refusalOf(auth.deleteSession(others[0])), u"AUTH.SESSION_NOT_FOUND"_s);
}

TEST_F(SettingsAccountBackendTest, DeletionAsksForThePasswordAndTheAccountCanBeRestoredOnce) {
  backend_.settingsAccount().setPassword(TestBackend::demoUserId, u"s3cret"_s);
  const api::UserAccountLifecycleApi account(client_);
  EXPECT_EQ(refusalOf(account.deleteAccount(std::nullopt)), u"AUTH.PASSWORD_REQUIRED"_s);
  EXPECT_EQ(refusalOf(account.deleteAccount(api::DeleteAccountRequest{.password = u"wrong"_s})),
            u"AUTH.PASSWORD_REQUIRED"_s);
  const auto deleted = runTask(account.deleteAccount(api::DeleteAccountRequest{.password = u"s3cret"_s}));
  ASSERT_TRUE(deleted.data);
  EXPECT_TRUE(deleted.data->data.deletedAt < deleted.data->data.hardDeleteAt);
  EXPECT_EQ(backend_.settingsAccount().inspect(u"deleted 101"_s), Json(true));
  EXPECT_EQ(refusalOf(account.deleteAccount(api::DeleteAccountRequest{.password = u"s3cret"_s})),
            u"AUTH.ACCOUNT_DELETED"_s);

  const api::RestoreAccountRequest restore{
      .deviceInfo = api::DeviceInfo{
          .deviceId = u"d"_s, .deviceName = u"Desktop"_s, .platform = api::DeviceInfoPlatformEnum::DESKTOP}};
  const auto restored = runTask(account.restoreAccount(restore));
  ASSERT_TRUE(restored.data);
  EXPECT_FALSE(restored.data->data.accessToken.isEmpty());
  EXPECT_EQ(refusalOf(account.restoreAccount(restore)), u"USER.NOT_IN_GRACE_PERIOD"_s);
}

TEST_F(SettingsAccountBackendTest, TheBannerTheFlagAndTheRatings) {
  const Json banner = getJson(u"/api/v1/workspaces/grace-church/billing/banner"_s);
  EXPECT_EQ(banner["data"]["audience"], "ADMINS");
  EXPECT_TRUE(banner["data"]["payUrl"].is_string());
  backend_.settingsAccount().setBanner(u"grace-church"_s, std::nullopt);
  EXPECT_TRUE(getJson(u"/api/v1/workspaces/grace-church/billing/banner"_s)["data"].is_null());
  EXPECT_EQ(getJson(u"/api/v1/public/support/platform"_s)["data"]["platformContributionEnabled"], true);

  const api::AppRatingApi ratings(client_);
  runTask(ratings.submitAppRating(api::SubmitAppRatingRequest{.rating = 4, .comment = u"Nice"_s}));
  EXPECT_EQ(refusalOf(ratings.submitAppRating(api::SubmitAppRatingRequest{.rating = 6})),
            u"REQUEST.INVALID"_s);
  const Json stored = *backend_.settingsAccount().inspect(u"ratings"_s);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0]["rating"], 4);
  EXPECT_EQ(stored[0]["comment"], "Nice");
}

}  // namespace
}  // namespace halvoren
