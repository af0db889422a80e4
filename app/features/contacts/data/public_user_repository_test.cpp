// ctest-label: realtime (loopback sockets and the local test backend, on real time)
// The public profile behind a user's link, read from the local test backend: the handle in any case gives
// the first name and the last name's initial; an unknown handle is notFound; and the server's other
// refusals map by status.
#include "app/features/contacts/data/public_user_repository.h"

#include "foundation/async/clock.h"
#include "foundation/testing/run_async.h"
#include "tests/support/backend_session_testing.h"
#include "tests/support/test_backend.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::testing::runTask;
using testing::TestBackend;

TEST(PublicUserRepositoryTest, ReadsAProfileByHandleAndTellsAMissingOne) {
  foundation::SystemClock clock;
  TestBackend backend(clock);
  ASSERT_TRUE(backend.seed(u"demo"_s));
  ASSERT_TRUE(backend.start());
  const auto session = testing::signInToBackend(backend, clock, TestBackend::demoPhone());
  PublicUserRepository repository(session.client);

  const PublicUserProfile maria = runTask(repository.fetchByUsername(u"MARIA"_s));
  EXPECT_EQ(maria.username, u"maria"_s);
  EXPECT_EQ(maria.firstName, u"Мария"_s);
  EXPECT_EQ(maria.lastNameInitial, u"И"_s);
  EXPECT_EQ(publicUserDisplayName(maria), u"Мария И."_s);

  try {
    runTask(repository.fetchByUsername(u"nobody-here"_s));
    ADD_FAILURE() << "no failure";
  } catch (const PublicUserException& e) {
    EXPECT_EQ(e.reason(), PublicUserErrorReason::notFound);
    EXPECT_TRUE(
        QString::fromUtf8(e.what()).startsWith(u"PublicUserException(PublicUserErrorReason.notFound): "_s));
  }

  for (const auto& [status, reason] : std::vector<std::pair<int, PublicUserErrorReason>>{
           {429, PublicUserErrorReason::rateLimited}, {500, PublicUserErrorReason::unknown}}) {
    backend.setFault(u"GET"_s, u"/api/v1/public/users/by-username/maria"_s,
                     testing::BackendFault{.status = status, .times = 1});
    try {
      runTask(repository.fetchByUsername(u"maria"_s));
      ADD_FAILURE() << "no failure for " << status;
    } catch (const PublicUserException& e) {
      EXPECT_EQ(e.reason(), reason) << status;
    }
  }
}

}  // namespace
}  // namespace halvoren
