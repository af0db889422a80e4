// The church tab's subscription banner opens its pay and admin links only when they are web addresses: a
// javascript:, file: or mailto: link set by the server never reaches the system, and the tab says so.
#include "app/core/deeplink/deep_link_sources.h"
#include "app/core/ui/testing/screen_fixture_testing.h"
#include "app/core/utils/external_links.h"
#include "app/features/church/presentation/page/church_page_slots.h"
#include "app/features/church/presentation/page/church_tab_banners.h"
#include "app/features/giving/application/billing_providers.h"

#include "foundation/ports/fake_url_launcher.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

class ChurchTabBannerLinksTest : public testing::ScreenFixture {
 protected:
  void open(const QString& link) {
    banner_ = SubscriptionBanner{};
    banner_.title = u"Trial ends"_s;
    banner_.text = u"3 days left"_s;
    banner_.audience = SubscriptionBannerAudience::admins;
    banner_.payUrl = link;
    banner_.adminUrl = link;
    onPay_ = {};
    onAdmin_ = {};
    auto* self = this;
    std::vector<foundation::Override> o;
    o.push_back(subscriptionBannerProvider.overrideWith(
        [self](foundation::Ref, QString) { return self->bannerFor(); }));
    o.push_back(canOpenSubscriptionAdminProvider.overrideWithValue(true));
    o.push_back(deepLinkExternalLinksProvider.overrideWithValue(
        std::make_shared<ExternalLinks>(launcher_, QUrl(u"https://halvoren.test"_s))));
    o.push_back(churchSubscriptionCardBuilderProvider.overrideWithValue(ChurchSubscriptionCardBuilder(
        [self](const SubscriptionBanner&, std::function<void()>, std::function<void()> onPay,
               std::function<void()> onAdmin, QWidget* parent) -> QWidget* {
          self->onPay_ = std::move(onPay);
          self->onAdmin_ = std::move(onAdmin);
          return new QWidget(parent);
        })));
    start(std::move(o));
    place(new ChurchTabBanners(*container_, u"grace"_s));
  }
  QCoro::Task<std::optional<SubscriptionBanner>> bannerFor() { co_return banner_; }

  std::shared_ptr<foundation::FakeUrlLauncher> launcher_ = std::make_shared<foundation::FakeUrlLauncher>();
  SubscriptionBanner banner_;
  std::function<void()> onPay_;
  std::function<void()> onAdmin_;
};

TEST_F(ChurchTabBannerLinksTest, OnlyWebLinksOpen) {
  struct Case {
    QString link;
    bool opens;
  };
  const Case cases[] = {{u"https://pay.example/grace"_s, true},   {u"http://admin.example/grace"_s, true},
                        {u"javascript:alert(1)"_s, false},        {u"file:///etc/passwd"_s, false},
                        {u"mailto:billing@example.com"_s, false}, {u"halvoren://pay"_s, false}};
  for (const Case& c : cases) {
    open(c.link);
    ASSERT_TRUE(onPay_) << c.link.toStdString();
    ASSERT_TRUE(onAdmin_) << c.link.toStdString();
    for (const auto& action : {onPay_, onAdmin_}) {
      launcher_->opened.clear();
      action();
      EXPECT_EQ(launcher_->opened.size(), c.opens ? 1 : 0) << c.link.toStdString();
      EXPECT_EQ(shownToast(), c.opens ? QString() : u"Couldn't open the link"_s) << c.link.toStdString();
    }
  }
}

}  // namespace
}  // namespace halvoren
