// The banner's buttons: each only with its action, the pay label by audience, and the card's dismiss.
#include "app/features/giving/presentation/subscription_banner_body.h"
#include "app/features/giving/presentation/subscription_banner_card.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/full_width_button.h"
#include "app/core/ui/common/kit_label.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

class SubscriptionBannerBodyTest : public ::testing::Test {
 protected:
  void SetUp() override { setApplicationTheme(HalvorenTheme::light()); }
  void TearDown() override { clearApplicationTheme(); }
};

SubscriptionBanner bannerFor(SubscriptionBannerAudience audience) {
  SubscriptionBanner b;
  b.title = u"Trial"_s;
  b.text = u"Ends soon"_s;
  b.audience = audience;
  return b;
}

TEST_F(SubscriptionBannerBodyTest, ButtonsOnlyWithTheirActionsAndThePayLabelByAudience) {
  struct Case {
    SubscriptionBannerAudience audience;
    bool pay;
    bool admin;
    QString payLabel;
  };
  const Case cases[] = {{SubscriptionBannerAudience::admins, true, true, u"Pay"_s},
                        {SubscriptionBannerAudience::all, true, false, u"Help pay"_s},
                        {SubscriptionBannerAudience::none, true, false, u"Help pay"_s},
                        {SubscriptionBannerAudience::all, false, false, QString()}};
  for (const Case& c : cases) {
    int paid = 0;
    std::function<void()> onPay;
    if (c.pay) onPay = [&paid] { ++paid; };
    std::function<void()> onAdmin;
    if (c.admin) onAdmin = [] {};
    SubscriptionBannerBody body(bannerFor(c.audience), onPay, onAdmin);
    body.resize(360, 300);
    body.show();
    auto* pay = body.findChild<FullWidthButton*>(u"subscription-banner-pay"_s);
    EXPECT_EQ(pay != nullptr, c.pay);
    EXPECT_EQ(body.findChild<QWidget*>(u"subscription-banner-admin"_s) != nullptr, c.admin);
    EXPECT_EQ(body.findChild<KitLabel*>(u"subscription-banner-title"_s)->text(), u"Trial"_s);
    if (pay) {
      EXPECT_EQ(pay->label(), c.payLabel);
      QTest::mouseClick(pay, Qt::LeftButton);
      EXPECT_EQ(paid, 1);
    }
  }
}

TEST_F(SubscriptionBannerBodyTest, TheCardsCloseControlDismisses) {
  int dismissed = 0;
  SubscriptionBannerCard card(bannerFor(SubscriptionBannerAudience::all), [&dismissed] { ++dismissed; }, {},
                              {});
  card.resize(360, 200);
  card.show();
  auto* close = card.findChild<QWidget*>(u"subscription-banner-dismiss"_s);
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->accessibleName(), u"Dismiss"_s);
  QTest::mouseClick(close, Qt::LeftButton);
  EXPECT_EQ(dismissed, 1);
}

}  // namespace
}  // namespace halvoren
