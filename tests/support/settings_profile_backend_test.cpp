// ctest-label: realtime (loopback sockets and servers, on real time)
// The own profile on the local test backend through the client's REST objects: a partial change keeps what
// it does not name, the age and format refusals carry the codes the client maps, and another user's
// username is taken.
#include "tests/support/signed_in_http_client.h"
#include "tests/support/test_backend.h"

#include "foundation/async/fake_clock.h"
#include "foundation/http/http_client.h"
#include "foundation/http/http_exception.h"
#include "foundation/testing/run_async.h"
#include "halvoren_api/api/user_profile_api.h"

#include <gtest/gtest.h>

namespace halvoren::testing {
namespace settings_profile_backend_test {
namespace {

using namespace Qt::StringLiterals;
using foundation::HttpException;
using foundation::Json;
using foundation::testing::runTask;

QString codeOf(const HttpException& e) {
  if (!e.response()) return {};
  const Json* body = e.response()->data.json();
  if (!body || !body->is_object() || !body->contains("error") || !(*body)["error"].is_object()) return {};
  return foundation::jsonString((*body)["error"]["code"]);
}

template <typename T>
std::pair<int, QString> refusalOf(QCoro::Task<T> task) {
  try {
    runTask(std::move(task));
  } catch (const HttpException& e) {
    return {e.response() ? e.response()->statusCode.value_or(0) : 0, codeOf(e)};
  }
  return {200, QString()};
}

class SettingsProfileBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend_.seed(u"demo"_s));
    ASSERT_TRUE(backend_.start());
  }
  // A client signed in as the user with that phone.
  std::shared_ptr<api::UserProfileApi> signIn(const QString& phone) {
    auto client = signedInHttpClient(backend_, realClock_, phone);
    return std::make_shared<api::UserProfileApi>(client);
  }
  api::UserProfileResponse profile(api::UserProfileApi& api) {
    return runTask(api.getUserProfile()).data.value().data;
  }

  foundation::FakeClock clock_{foundation::DateTime::utc(2030, 6, 15, 9)};
  foundation::SystemClock realClock_;
  TestBackend backend_{clock_};
};

TEST_F(SettingsProfileBackendTest, APartialChangeKeepsWhatItDoesNotName) {
  auto me = signIn(TestBackend::demoPhone());
  const api::UserProfileResponse before = profile(*me);
  runTask(me->updateUserProfile(api::UpdateUserProfileRequest{
      .firstName = u" Anya "_s, .bio = u"Choir"_s, .birthDate = foundation::DateTime::utc(1990, 5, 17)}));
  const api::UserProfileResponse after = profile(*me);
  EXPECT_EQ(after.firstName, u"Anya"_s);
  EXPECT_EQ(after.lastName, before.lastName);
  EXPECT_EQ(after.bio, u"Choir"_s);
  ASSERT_TRUE(after.birthDate);
  EXPECT_EQ(after.birthDate->toUtc().date(), QDate(1990, 5, 17));

  runTask(me->updateUserProfile(api::UpdateUserProfileRequest{.lastName = QString(), .bio = QString()}));
  EXPECT_EQ(profile(*me).lastName, std::nullopt) << "an emptied last name is gone";
  EXPECT_EQ(profile(*me).bio, std::nullopt);
  EXPECT_EQ(profile(*me).firstName, u"Anya"_s);
}

TEST_F(SettingsProfileBackendTest, RefusalsCarryTheCodesTheClientMaps) {
  auto me = signIn(TestBackend::demoPhone());
  // Today on the backend's clock is 15 June 2030.
  EXPECT_EQ(refusalOf(me->updateUserProfile({.birthDate = foundation::DateTime::utc(2018, 6, 16)})),
            std::make_pair(400, u"USER.BIRTH_DATE_TOO_YOUNG"_s));
  EXPECT_EQ(refusalOf(me->updateUserProfile({.birthDate = foundation::DateTime::utc(2018, 6, 15)})),
            std::make_pair(200, QString()));
  EXPECT_EQ(refusalOf(me->updateUserProfile({.firstName = u"  "_s})),
            std::make_pair(400, u"REQUEST.INVALID"_s));
  EXPECT_EQ(refusalOf(me->changeUsername({.username = u"Bad-Name"_s})),
            std::make_pair(400, u"AUTH.USERNAME_INVALID_FORMAT"_s));
}

TEST_F(SettingsProfileBackendTest, AnotherUsersUsernameIsTakenAndTheOwnChangeShows) {
  auto me = signIn(TestBackend::demoPhone());
  auto other = signIn(u"+79990000002"_s);
  ASSERT_EQ(refusalOf(other->changeUsername({.username = u"maria_p"_s})), std::make_pair(200, QString()));
  EXPECT_EQ(profile(*other).username, u"maria_p"_s);

  const auto availability = [&](const QString& name) {
    const auto data = runTask(me->checkUserUsernameAvailability(name)).data.value().data;
    return std::make_pair(data.available, data.reason);
  };
  using Reason = api::UsernameUnavailableReason;
  EXPECT_EQ(availability(u"maria_p"_s), std::make_pair(false, std::optional(Reason::TAKEN)));
  EXPECT_EQ(availability(u"ab"_s), std::make_pair(false, std::optional(Reason::INVALID_FORMAT)));
  EXPECT_EQ(availability(u"support"_s), std::make_pair(false, std::optional(Reason::RESERVED)));
  EXPECT_EQ(availability(u"anna_k"_s), std::make_pair(true, std::optional<Reason>()));
  EXPECT_EQ(refusalOf(me->changeUsername({.username = u"maria_p"_s})),
            std::make_pair(409, u"AUTH.USERNAME_TAKEN"_s));
}

}  // namespace
}  // namespace settings_profile_backend_test
}  // namespace halvoren::testing
