// The user's own scan token in virtual time: it is minted when first watched, replaced shortly before it
// expires (10 s early, never sooner than 30 s nor later than 600 s), left at none after a refused mint with
// no timer behind it, and forgotten with its timer when the last watcher goes.
#include "app/features/contacts/application/scan_token_providers.h"

#include "app/core/api/api_providers.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"

#include <gtest/gtest.h>

#include <deque>

namespace halvoren {
namespace scan_token_providers_test {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

FakeReply minted(const std::string& token, qint64 expiresIn) {
  return FakeReply::json(200, {{"success", true},
                               {"data", {{"token", token}, {"expiresIn", expiresIn}}},
                               {"error", nullptr},
                               {"meta", {{"requestId", "r"}}}});
}

FakeReply refused(const char* code) {
  return FakeReply::json(
      400, {{"success", false}, {"data", nullptr}, {"error", {{"code", code}, {"message", "no"}}}});
}

TEST(ScanTokenRefreshDelayTest, TenSecondsBeforeExpiryWithinThirtyAndSixHundred) {
  const std::pair<qint64, qint64> cases[] = {{300, 290}, {41, 31}, {40, 30},   {12, 30},
                                             {0, 30},    {-5, 30}, {610, 600}, {5000, 600}};
  for (const auto& [expiresIn, seconds] : cases) {
    EXPECT_EQ(scanTokenRefreshDelay(expiresIn),
              std::chrono::duration_cast<foundation::Duration>(std::chrono::seconds(seconds)))
        << "expiresIn " << expiresIn;
  }
}

class MyScanTokenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    transport_->setResponder([this](const foundation::TransportRequest& r) {
      if (r.url.path() == u"/api/v1/scan-tokens") ++mints_;
      if (replies_.empty()) return FakeReply::fail(foundation::HttpErrorKind::connectionError, u"offline"_s);
      FakeReply next = replies_.front();
      replies_.pop_front();
      return next;
    });
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    container_ = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        apiClientProvider.overrideWithValue(std::make_shared<foundation::HttpClient>(base, transport_)),
        foundation::clockProvider.overrideWithValue(std::static_pointer_cast<foundation::Clock>(clock_)),
    });
  }
  void watch() {
    subscription_ = container_->listen(myScanTokenProvider, [](const auto&, const auto&) {});
    clock_->flushMicrotasks();
  }
  std::optional<QString> token() {
    const auto value = container_->read(myScanTokenProvider);
    EXPECT_FALSE(value.isLoading());
    return value.valueOrNull() ? *value.valueOrNull() : std::nullopt;
  }

  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<foundation::FakeHttpTransport> transport_ =
      std::make_shared<foundation::FakeHttpTransport>(*clock_);
  std::deque<FakeReply> replies_;
  int mints_ = 0;
  std::unique_ptr<foundation::ProviderContainer> container_;
  foundation::Subscription subscription_;
};

TEST_F(MyScanTokenTest, EachTokenIsReplacedTenSecondsBeforeItExpires) {
  replies_ = {minted("a.a.a", 300), minted("b.b.b", 40), minted("c.c.c", 300)};
  watch();
  EXPECT_EQ(token(), u"a.a.a"_s);
  clock_->advance(290s - 1ms);
  EXPECT_EQ(mints_, 1) << "too early";
  clock_->advance(1ms);
  EXPECT_EQ(mints_, 2);
  EXPECT_EQ(token(), u"b.b.b"_s);
  clock_->advance(30s - 1ms);
  EXPECT_EQ(mints_, 2) << "a lifetime of 40 s is refreshed after the floor of 30 s";
  clock_->advance(1ms);
  EXPECT_EQ(token(), u"c.c.c"_s);
  EXPECT_EQ(clock_->pendingTimerCount(), 1) << "one refresh pending at a time";
}

TEST_F(MyScanTokenTest, ARefusedMintLeavesNoTokenAndNoTimer) {
  const struct {
    const char* what;
    FakeReply first;
  } cases[] = {{"refused", refused("SCAN.TOKEN_INVALID")},
               {"offline", FakeReply::fail(foundation::HttpErrorKind::connectionError, u"offline"_s)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    subscription_.cancel();
    clock_->flushMicrotasks();
    mints_ = 0;
    replies_ = {c.first};
    watch();
    EXPECT_EQ(token(), std::nullopt);
    EXPECT_EQ(clock_->pendingTimerCount(), 0);
    clock_->advance(1000s);
    EXPECT_EQ(mints_, 1) << "nothing retries until a new watcher";
  }
}

TEST_F(MyScanTokenTest, ARefreshThatFailsLeavesNoneUntilWatchedAgain) {
  replies_ = {minted("a.a.a", 300), refused("SCAN.TOKEN_INVALID"), minted("z.z.z", 300)};
  watch();
  clock_->advance(290s);
  EXPECT_EQ(token(), std::nullopt) << "the card falls back to the plain link";
  EXPECT_EQ(clock_->pendingTimerCount(), 0);
  subscription_.cancel();
  clock_->flushMicrotasks();
  watch();
  EXPECT_EQ(token(), u"z.z.z"_s) << "a new watcher mints at once";
}

TEST_F(MyScanTokenTest, TheLastWatcherLeavingCancelsTheRefresh) {
  replies_ = {minted("a.a.a", 300), minted("b.b.b", 300)};
  watch();
  ASSERT_EQ(clock_->pendingTimerCount(), 1);
  subscription_.cancel();
  clock_->flushMicrotasks();
  EXPECT_FALSE(container_->exists(myScanTokenProvider));
  clock_->advance(600s);
  EXPECT_EQ(mints_, 1);
}

TEST_F(MyScanTokenTest, AMintInFlightAtDisposalStartsNoTimer) {
  replies_ = {minted("a.a.a", 300).withResponseDelay(5s)};
  watch();
  subscription_.cancel();
  clock_->advance(10s);
  EXPECT_EQ(clock_->pendingTimerCount(), 0);
  EXPECT_EQ(mints_, 1);
}

}  // namespace scan_token_providers_test
}  // namespace halvoren
