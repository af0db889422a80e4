#include "app/core/ui/banners/environment_banner.h"
#include "app/core/ui/banners/incoming_message_banner.h"
#include "app/core/ui/banners/network_error_banner.h"
#include "app/core/ui/banners/realtime_health_banner.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/overlay/app_overlay.h"

#include "foundation/async/fake_clock.h"

#include <QtCore/QLocale>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace halvoren {
namespace {

class BannersTest : public ::testing::Test {
 protected:
  BannersTest() {
    setApplicationTheme(HalvorenTheme::light());
    setWidgetClock(&window_, &clock_);
    window_.resize(400, 700);
    window_.show();
  }
  ~BannersTest() override { clearApplicationTheme(); }
  foundation::FakeClock clock_;
  QWidget window_;
};

TEST_F(BannersTest, EnvironmentRibbonOnlyOutsideProduction) {
  EXPECT_EQ(EnvironmentBanner(QStringLiteral("prod"), new QWidget).ribbonText(), QString());
  EnvironmentBanner staging(QStringLiteral("staging"), new QWidget);
  EXPECT_EQ(staging.ribbonText(), QStringLiteral("STAGING"));
  EXPECT_NE(staging.findChild<QWidget*>(QStringLiteral("environment-banner")), nullptr);
  EnvironmentBanner prod(QStringLiteral("prod"), new QWidget);
  EXPECT_EQ(prod.findChild<QWidget*>(QStringLiteral("environment-banner")), nullptr);
}

TEST_F(BannersTest, NetworkErrorBannerShowsRetryOnlyWithACallback) {
  auto* banner =
      new NetworkErrorBanner(QStringLiteral("Couldn't sign in."), QStringLiteral("Retry"), &window_);
  banner->show();
  EXPECT_FALSE(banner->retryButton()->isVisibleTo(banner));
  int retries = 0;
  banner->setOnRetry([&] { ++retries; });
  banner->setGeometry(0, 0, 375, 88);
  ASSERT_TRUE(banner->retryButton()->isVisibleTo(banner));
  QTest::mouseClick(banner->findChild<QWidget*>(QStringLiteral("network-error-retry")), Qt::LeftButton);
  EXPECT_EQ(retries, 1);
}

TEST_F(BannersTest, RealtimeHealthTextsFollowTheStateAndLanguage) {
  RealtimeHealthBanner down(true);
  EXPECT_EQ(down.title(), QStringLiteral("Updates are arriving late"));
  EXPECT_TRUE(down.body().startsWith(QStringLiteral("No live connection")));
  RealtimeHealthBanner degraded(false);
  degraded.setLocale(QLocale(QLocale::Russian));
  EXPECT_EQ(degraded.title(), QStringLiteral("Обновления приходят с задержкой"));
  EXPECT_TRUE(degraded.body().startsWith(QStringLiteral("Часть обновлений")));
}

TEST_F(BannersTest, IncomingMessageBannerSharesTheToastSlotAndTapOpensAfterClosing) {
  showAppToast(&window_, QStringLiteral("a toast"));
  int opened = 0;
  showIncomingMessageBannerVia(AppOverlay::of(&window_),
                               {.title = QStringLiteral("Youth group"), .body = QStringLiteral("Anna: Hi")},
                               [&] { ++opened; });
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(window_.findChildren<AppToast*>().size(), 0) << "the banner replaced the toast";
  clock_.advance(240ms);
  auto* banner = window_.findChild<IncomingMessageBanner*>(QStringLiteral("incoming-message-banner"));
  ASSERT_NE(banner, nullptr);
  QTest::mouseClick(banner, Qt::LeftButton);
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(ToastEntry::current(&window_)->isRemoved()) << "the tap starts the exit animation";
}

}  // namespace
}  // namespace halvoren
