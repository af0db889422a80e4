// The banner and the platform flag against scripted replies: what is asked, and which replies give a banner
// or a true flag.
#include "app/core/api/api_test_support.h"
#include "app/features/giving/data/billing_repository.h"
#include "app/features/giving/data/platform_support_repository.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::HttpErrorKind;
using foundation::Json;
using namespace Qt::StringLiterals;

class GivingRepositoriesTest : public testing::ApiClientFixture {
 protected:
  std::optional<SubscriptionBanner> banner(const QString& slug) {
    BillingRepository repository(client);
    return foundation::testing::runAsync([&]() { return repository.fetchBanner(slug); });
  }
  bool platformFlag() {
    PlatformSupportRepository repository(client);
    return foundation::testing::runAsync([&]() { return repository.fetchPlatformContributionEnabled(); });
  }
};

TEST_F(GivingRepositoriesTest, TheBannerIsAskedForTheEncodedSlugAndBuiltFromData) {
  transport->enqueue(FakeReply::json(
      200, {{"success", true}, {"data", {{"title", "Trial"}, {"text", "Ends soon"}, {"audience", "ALL"}}}}));
  const std::optional<SubscriptionBanner> got = banner(u"grace/church"_s);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->title, u"Trial"_s);
  EXPECT_EQ(got->audience, SubscriptionBannerAudience::all);
  ASSERT_EQ(transport->requests().size(), 1);
  EXPECT_EQ(transport->requests()[0].method, "GET");
  EXPECT_EQ(transport->requests()[0].url.path(QUrl::FullyEncoded),
            u"/api/v1/workspaces/grace%2Fchurch/billing/banner"_s);
}

TEST_F(GivingRepositoriesTest, FailuresAndBadBodiesGiveNoBanner) {
  const FakeReply replies[] = {errorReply(500, "SERVER.ERROR"),
                               errorReply(403, "AUTH.FORBIDDEN"),
                               FakeReply::fail(HttpErrorKind::connectionError),
                               FakeReply::json(200, Json::array({1, 2})),
                               FakeReply::json(200, {{"success", true}, {"data", nullptr}}),
                               FakeReply::json(200, {{"title", "T"}, {"text", "X"}}),
                               FakeReply::text(200, u"<html>"_s)};
  for (const FakeReply& reply : replies) {
    transport->enqueue(reply);
    EXPECT_EQ(banner(u"grace"_s), std::nullopt);
  }
}

TEST_F(GivingRepositoriesTest, ThePlatformFlagIsTrueOnlyForTheBooleanTrue) {
  struct Case {
    FakeReply reply;
    bool expected;
  };
  const Case cases[] = {
      {FakeReply::json(200, {{"data", {{"platformContributionEnabled", true}}}}), true},
      {FakeReply::json(200, {{"data", {{"platformContributionEnabled", false}}}}), false},
      {FakeReply::json(200, {{"data", {{"platformContributionEnabled", "true"}}}}), false},
      {FakeReply::json(200, {{"data", {{"platformContributionEnabled", 1}}}}), false},
      {FakeReply::json(200, {{"data", Json::object()}}), false},
      {FakeReply::json(200, {{"platformContributionEnabled", true}}), false},
      {errorReply(503, "SERVER.UNAVAILABLE"), false},
      {FakeReply::fail(HttpErrorKind::connectionTimeout), false},
  };
  for (const Case& c : cases) {
    transport->enqueue(c.reply);
    EXPECT_EQ(platformFlag(), c.expected);
    EXPECT_EQ(transport->requests().last().url.path(), u"/api/v1/public/support/platform"_s);
  }
}

}  // namespace
}  // namespace halvoren
