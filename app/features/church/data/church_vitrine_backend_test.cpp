// ctest-label: realtime (loopback sockets and servers, on real time)
// A church's public page through the repository against the local test backend, without signing in: the demo
// churches by their slugs, and a slug nobody has.
#include "app/features/church/data/church_vitrine_repository.h"

#include "foundation/async/fake_clock.h"
#include "foundation/http/http_client.h"
#include "foundation/http/qt_http_transport.h"
#include "tests/support/test_backend.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::testing::runTask;
using testing::TestBackend;

class ChurchVitrineBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend_.seed(u"demo"_s));
    ASSERT_TRUE(backend_.start());
    auto client =
        std::make_shared<foundation::HttpClient>(foundation::BaseOptions{.baseUrl = backend_.baseUrl()},
                                                 std::make_shared<foundation::QtHttpTransport>(realClock_));
    repo_ = std::make_shared<ChurchVitrineRepository>(client);
  }

  foundation::SystemClock realClock_;
  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  TestBackend backend_{*clock_};
  std::shared_ptr<ChurchVitrineRepository> repo_;
};

TEST_F(ChurchVitrineBackendTest, TheDemoChurchesShowTheirPagesToAnyone) {
  const ChurchShowcase grace = runTask(repo_->fetch(u"grace-church"_s));
  EXPECT_EQ(grace.id, TestBackend::demoWorkspaceId);
  EXPECT_EQ(grace.name, u"Grace Church"_s);
  EXPECT_TRUE(grace.isChurch);
  EXPECT_EQ(grace.serviceSlots.size(), 2);
  EXPECT_TRUE(grace.address.has_value());

  const ChurchShowcase riverside = runTask(repo_->fetch(u"riverside"_s));
  EXPECT_EQ(riverside.name, u"Riverside Fellowship"_s);
  EXPECT_EQ(riverside.kindLabel, std::optional<QString>(u"Fellowship"_s));
  EXPECT_FALSE(riverside.hasDonationBlock);
}

TEST_F(ChurchVitrineBackendTest, AnUnknownSlugIsAChurchThatDoesNotExist) {
  try {
    runTask(repo_->fetch(u"no-such-church"_s));
    FAIL() << "an unknown church loaded";
  } catch (const ChurchVitrineException& e) {
    EXPECT_EQ(e.reason(), ChurchVitrineErrorReason::notFound);
  }
}

}  // namespace
}  // namespace halvoren
