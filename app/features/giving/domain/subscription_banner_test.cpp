#include "app/features/giving/domain/subscription_banner.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::Json;
using namespace Qt::StringLiterals;

TEST(SubscriptionBannerTest, PayloadsWithoutATitleAndATextGiveNoBanner) {
  const Json cases[] = {Json(nullptr),
                        Json::array({{{"title", "T"}, {"text", "X"}}}),
                        Json("banner"),
                        Json{{"title", "T"}},
                        Json{{"text", "X"}},
                        Json{{"title", 5}, {"text", "X"}},
                        Json{{"title", "T"}, {"text", nullptr}}};
  for (const Json& payload : cases)
    EXPECT_EQ(SubscriptionBanner::fromPayload(payload), std::nullopt) << payload.dump();
}

TEST(SubscriptionBannerTest, TheAudienceWordAndTheLinksThatAreTexts) {
  struct Case {
    Json audience;
    SubscriptionBannerAudience expected;
  };
  const Case cases[] = {
      {"ADMINS", SubscriptionBannerAudience::admins}, {"ALL", SubscriptionBannerAudience::all},
      {"admins", SubscriptionBannerAudience::none},   {"NONE", SubscriptionBannerAudience::none},
      {7, SubscriptionBannerAudience::none},          {nullptr, SubscriptionBannerAudience::none}};
  for (const Case& c : cases) {
    const Json payload{{"title", "Trial ends"},  {"text", "3 days left"},
                       {"audience", c.audience}, {"payUrl", "https://pay.example/1"},
                       {"adminUrl", 12},         {"supportUrl", nullptr},
                       {"status", true}};
    const std::optional<SubscriptionBanner> banner = SubscriptionBanner::fromPayload(payload);
    ASSERT_TRUE(banner) << payload.dump();
    EXPECT_EQ(banner->audience, c.expected) << c.audience.dump();
    EXPECT_EQ(banner->title, u"Trial ends"_s);
    EXPECT_EQ(banner->text, u"3 days left"_s);
    EXPECT_EQ(banner->payUrl, u"https://pay.example/1"_s);
    EXPECT_EQ(banner->adminUrl, std::nullopt) << "a link of another type counts as absent";
    EXPECT_EQ(banner->supportUrl, std::nullopt);
    EXPECT_EQ(banner->status, std::nullopt);
  }
}

TEST(SubscriptionBannerTest, TheDismissKeyNamesTheWorkspaceTheStatusAndTheAudience) {
  SubscriptionBanner banner =
      *SubscriptionBanner::fromPayload(Json{{"title", "T"}, {"text", "X"}, {"audience", "ALL"}});
  EXPECT_EQ(banner.dismissKey(u"grace"_s), u"grace:?:all"_s);
  banner.status = u"PAST_DUE"_s;
  banner.audience = SubscriptionBannerAudience::admins;
  EXPECT_EQ(banner.dismissKey(u"grace"_s), u"grace:PAST_DUE:admins"_s);
  EXPECT_NE(banner.dismissKey(u"hope"_s), banner.dismissKey(u"grace"_s));
}

}  // namespace
}  // namespace halvoren
