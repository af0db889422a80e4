// ctest-label: realtime (loopback sockets and servers, on real time)
// The local test backend pages the blocked list by the size the client asks for, so that the client's rule
// (a page shorter than 100 is the last) reads the whole list.
#include "app/features/membership/application/blocked_users.h"

#include "app/core/api/api_providers.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/http_client.h"
#include "halvoren_api/api/user_block_api.h"
#include "tests/support/backend_session_testing.h"
#include "tests/support/test_backend.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::testing::runTask;
using testing::TestBackend;

TEST(BlockedUsersBackendTest, MoreThanTwentyBlockedUsersAreAllListed) {
  foundation::SystemClock realClock;
  auto clock = std::make_shared<foundation::FakeClock>();
  TestBackend backend{*clock};
  ASSERT_TRUE(backend.seed(u"demo"_s));
  ASSERT_TRUE(backend.start());
  auto client = testing::signInToBackend(backend, realClock, TestBackend::demoPhone()).client;
  api::UserBlockApi blocks(client);
  QSet<qint64> blocked;
  for (qint64 id = 105; id < 130; ++id) {
    runTask(blocks.blockUser(id));
    blocked.insert(id);
  }
  const auto page = runTask(blocks.listBlockedUsers(0));
  ASSERT_TRUE(page.data);
  EXPECT_EQ(page.data->data.size(), 25) << "one page of up to 100";

  foundation::ProviderContainer container(
      std::vector<foundation::Override>{apiClientProvider.overrideWithValue(client)});
  auto watch = container.listen(blockedUserIdsProvider, [](const auto&...) {});
  QElapsedTimer waited;
  waited.start();
  while (container.read(blockedUserIdsProvider) != blocked && waited.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  EXPECT_EQ(container.read(blockedUserIdsProvider), blocked);
}

}  // namespace
}  // namespace halvoren
