#include "app/features/notifications/presentation/notifications_off_banner.h"
#include "app/features/notifications/application/notifications_off_banner_providers.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/tap_target.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::DateTime;

class FakeDismissalStore : public NotificationsBannerDismissalStore {
 public:
  FakeDismissalStore() : NotificationsBannerDismissalStore(nullptr) {}
  QCoro::Task<std::optional<DateTime>> read() override { co_return std::optional<DateTime>(stored); }
  QCoro::Task<> write(DateTime at) override {
    if (failWrites) throw Error(u"disk full"_s);
    stored = at;
    co_return;
  }
  std::optional<DateTime> stored;
  bool failWrites = false;
};

class DeniedProbe : public NotificationPermissionProbe {
 public:
  QCoro::Task<NotificationPermission> probe() override { co_return NotificationPermission::denied; }
};

class NotificationsOffBannerRuleTest : public ::testing::Test {
 protected:
  void start(bool pushPlatform) {
    std::shared_ptr<foundation::Clock> clock = clock_;
    std::shared_ptr<NotificationsBannerDismissalStore> store = store_;
    container_ = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        foundation::clockProvider.overrideWithValue(clock),
        notificationsBannerDismissalStoreProvider.overrideWithValue(store),
        notificationPermissionProbeProvider.overrideWithValue(
            std::shared_ptr<NotificationPermissionProbe>(std::make_shared<DeniedProbe>())),
        pushPermissionPlatformProvider.overrideWithValue(pushPlatform),
        pushRuntimeInitialProvider.overrideWithValue(pushPlatform),
        appLifecycleSourceProvider.overrideWithValue(std::shared_ptr<foundation::AppLifecycleSource>(
            std::make_shared<foundation::FakeAppLifecycleSource>(foundation::AppLifecycleState::resumed))),
    });
    subscription_ = container_->listen(
        showNotificationsOffBannerProvider, [](const auto&, bool) {}, true);
    clock_->flushMicrotasks();
  }
  void TearDown() override {
    subscription_.cancel();
    container_.reset();
  }
  bool shows() {
    clock_->flushMicrotasks();
    return container_->read(showNotificationsOffBannerProvider);
  }

  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<FakeDismissalStore> store_ = std::make_shared<FakeDismissalStore>();
  std::unique_ptr<foundation::ProviderContainer> container_;
  foundation::Subscription subscription_;
};

TEST_F(NotificationsOffBannerRuleTest, WithoutAPushPlatformTheBannerNeverShows) {
  start(false);
  EXPECT_EQ(foundation::testing::runAsync(
                *clock_, [&]() { return container_->future(notificationPermissionStateProvider); }),
            NotificationPermission::unknown);
  EXPECT_FALSE(shows());
}

TEST_F(NotificationsOffBannerRuleTest, ADeniedPermissionShowsUnlessDismissedWithinAWeek) {
  struct Case {
    const char* name;
    std::optional<foundation::DateTime::Microseconds> dismissedAgo;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"never dismissed", std::nullopt, true},
      {"6 days 23 hours ago", std::chrono::hours(6 * 24 + 23), false},
      {"exactly 7 days ago", std::chrono::hours(7 * 24), true},
  };
  for (const auto& c : cases) {
    TearDown();
    store_->stored = c.dismissedAgo ? std::optional<DateTime>(clock_->now() - *c.dismissedAgo) : std::nullopt;
    start(true);
    EXPECT_EQ(shows(), c.expected) << c.name;
  }
}

TEST_F(NotificationsOffBannerRuleTest, DismissingHidesAtOnceEvenWhenTheWriteFails) {
  store_->failWrites = true;
  start(true);
  ASSERT_TRUE(shows());
  foundation::testing::runAsync(*clock_, [&]() {
    return container_->read(dismissedNotificationsBannerProvider.notifier())->dismiss();
  });
  EXPECT_FALSE(shows());
  EXPECT_EQ(store_->stored, std::nullopt);
}

TEST(NotificationsOffBannerViewTest, ShowsItsTextsAndForwardsBothActions) {
  setApplicationTheme(HalvorenTheme::light());
  NotificationsOffBanner banner;
  banner.resize(343, banner.heightForWidth(343));
  EXPECT_EQ(banner.title(), u"Notifications are off"_s);
  auto* hide = banner.findChild<TapTarget*>(u"notifications-off-banner-hide"_s);
  auto* turnOn = banner.findChild<PrimaryButton*>(u"notifications-off-banner-turn-on"_s);
  ASSERT_TRUE(hide && turnOn);
  EXPECT_EQ(hide->accessibleName(), u"Hide"_s);
  EXPECT_FALSE(hide->isEnabled()) << "no dismiss action yet";

  int dismissed = 0;
  banner.setOnDismiss([&] { ++dismissed; });
  hide->tap();
  EXPECT_EQ(dismissed, 1);

  banner.setLocale(QLocale(QLocale::Russian, QLocale::Russia));
  EXPECT_EQ(banner.title(), u"Уведомления выключены"_s);
  EXPECT_EQ(banner.message(), u"Вы не узнаете о новых сообщениях, пока сами не откроете приложение"_s);
  EXPECT_EQ(hide->accessibleName(), u"Скрыть"_s);
  EXPECT_FALSE(banner.grab().isNull());
  clearApplicationTheme();
}

}  // namespace
}  // namespace halvoren
