#include "app/features/maintenance/presentation/maintenance_screen.h"

#include "app/core/api/api_providers.h"
#include "app/core/api/error_service_providers.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/update/self_update/self_update_providers.h"
#include "app/core/update/self_update/self_update_status_view.h"
#include "app/core/update/update_test_support.h"
#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/http/fake_http_transport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace halvoren {
namespace {

class MaintenanceScreenTest : public ::testing::Test {
 protected:
  MaintenanceScreenTest() {
    setApplicationTheme(HalvorenTheme::light());
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example"_s;
    api_ = std::make_shared<foundation::HttpClient>(base, transport_);
    launcher_ = std::make_shared<const AppStoreLauncher>(QUrl(u"https://halvoren.example"_s),
                                                         [this](const QUrl& url) {
                                                           opened_.append(url);
                                                           return true;
                                                         });
    makeContainer(std::nullopt);
  }
  void makeContainer(std::optional<UpdateChannel> channel) {
    screen_.reset();
    container_ = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock_)),
        apiClientProvider.overrideWithValue(api_),
        appStoreLauncherProvider.overrideWithValue(launcher_),
        currentUpdateChannelProvider.overrideWithValue(channel),
        // A copy that is not an AppImage: its driver finds no file to replace.
        appEnvironmentProvider.overrideWithValue(AppEnvironment(AppEnvironment::prod)),
        releaseManifestSourceProvider.overrideWithValue(std::shared_ptr<ReleaseManifestSource>(manifest_)),
        appVersionProvider.overrideWithValue(std::optional<AppVersion>(AppVersion{u"1.0.0"_s, u"1"_s})),
    });
  }
  ~MaintenanceScreenTest() override {
    screen_.reset();
    container_.reset();
    clearApplicationTheme();
  }

  void block(BlockingState state) {
    container_->read(maintenanceControllerProvider.notifier())->setState(state);
  }
  void open() {
    screen_ = std::make_unique<MaintenanceScreen>(*container_);
    screen_->resize(375, 700);
    screen_->show();
  }
  template <typename W>
  W* find(const QString& key) {
    return screen_->findChild<W*>(key);
  }
  int healthRequests() const {
    int n = 0;
    for (const auto& r : transport_->requests()) n += r.url.path() == u"/api/v1/health"_s ? 1 : 0;
    return n;
  }

  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<foundation::FakeHttpTransport> transport_ =
      std::make_shared<foundation::FakeHttpTransport>(*clock_);
  std::shared_ptr<foundation::HttpClient> api_;
  std::shared_ptr<const AppStoreLauncher> launcher_;
  std::shared_ptr<halvoren::testing::ScriptedManifestSource> manifest_ =
      std::make_shared<halvoren::testing::ScriptedManifestSource>(*clock_);
  QList<QUrl> opened_;
  std::unique_ptr<foundation::ProviderContainer> container_;
  std::unique_ptr<MaintenanceScreen> screen_;
};

TEST_F(MaintenanceScreenTest, CountdownIsClampedTo10Through600Seconds) {
  struct Case {
    foundation::Duration retryAfter;
    int expected;
  };
  const QList<Case> cases = {{3s, 10}, {0s, 10}, {45s, 45}, {2h, 600}};
  for (const auto& c : cases) {
    block(BlockingState{BlockingKind::maintenance, c.retryAfter, std::nullopt});
    open();
    EXPECT_EQ(screen_->secondsLeft(), c.expected) << c.retryAfter.count();
    EXPECT_EQ(find<KitLabel>(u"maintenance-next-check"_s)->text(), u"Next check in %1 s"_s.arg(c.expected));
    screen_.reset();
  }
}

TEST_F(MaintenanceScreenTest, TheTickAfterOneProbesAndAFailedProbeRestartsTheCountdown) {
  block(BlockingState{BlockingKind::maintenance, 3s, u"Back at noon"_s});
  open();
  EXPECT_EQ(find<KitLabel>(u"maintenance-body"_s)->text(), u"Back at noon"_s);
  EXPECT_EQ(find<KitLabel>(u"maintenance-title"_s)->text(), u"Maintenance in progress"_s);
  transport_->enqueue(foundation::FakeReply::json(503, {{"success", false}}));
  for (int expected = 9; expected >= 1; --expected) {
    clock_->advance(1s);
    EXPECT_EQ(screen_->secondsLeft(), expected);
  }
  EXPECT_EQ(healthRequests(), 0);
  clock_->advance(1s);
  EXPECT_EQ(healthRequests(), 1) << "the tick after 1 probes instead of showing 0";
  EXPECT_FALSE(screen_->isProbing());
  EXPECT_EQ(screen_->secondsLeft(), 10) << "a failed probe restarts from the clamped retry-after";
  EXPECT_TRUE(container_->read(maintenanceControllerProvider).has_value());

  transport_->enqueue(foundation::FakeReply::json(200, {{"success", true}}));
  clock_->advance(10s);
  EXPECT_EQ(healthRequests(), 2);
  EXPECT_FALSE(container_->read(maintenanceControllerProvider).has_value())
      << "a healthy probe ends maintenance";
}

TEST_F(MaintenanceScreenTest, CheckNowTwiceSendsOneProbe) {
  block(BlockingState{BlockingKind::maintenance, 60s, std::nullopt});
  open();
  EXPECT_EQ(
      find<KitLabel>(u"maintenance-body"_s)->text(),
      u"We're updating the platform. The app will resume automatically — this usually takes a few minutes."_s);
  transport_->enqueue(foundation::FakeReply::json(500, {}).withResponseDelay(2s));
  auto* button = find<PrimaryButton>(u"maintenance-check-now"_s);
  button->tap();
  clock_->flushMicrotasks();
  EXPECT_TRUE(screen_->isProbing());
  EXPECT_TRUE(button->isLoading());
  button->tap();
  screen_->checkNow();
  clock_->advance(2s);
  EXPECT_EQ(healthRequests(), 1);
  EXPECT_FALSE(screen_->isProbing());
  EXPECT_EQ(screen_->secondsLeft(), 60);
}

TEST_F(MaintenanceScreenTest, LeavingTheScreenStopsTheCountdown) {
  block(BlockingState{BlockingKind::maintenance, 10s, std::nullopt});
  open();
  screen_.reset();
  clock_->advance(30s);
  EXPECT_EQ(healthRequests(), 0);
}

TEST_F(MaintenanceScreenTest, UpdateRequiredOpensTheDownloadPageWithoutCountdown) {
  container_->read(maintenanceControllerProvider.notifier())->enterUpdateRequired();
  open();
  EXPECT_EQ(find<KitLabel>(u"maintenance-title"_s)->text(), u"Update required"_s);
  EXPECT_EQ(
      find<KitLabel>(u"maintenance-body"_s)->text(),
      u"This version of the app is out of date and no longer supported. Please update it in the app store."_s);
  EXPECT_FALSE(find<PrimaryButton>(u"maintenance-check-now"_s)->isVisible());
  auto* update = find<PrimaryButton>(u"maintenance-update"_s);
  ASSERT_TRUE(update->isVisible());
  EXPECT_EQ(update->label(), u"Update"_s);
  update->tap();
  clock_->flushMicrotasks();
  EXPECT_EQ(opened_, QList<QUrl>{QUrl(u"https://halvoren.example/download"_s)});
  EXPECT_FALSE(screen_->isUpdating());
  EXPECT_FALSE(update->isLoading());
  EXPECT_TRUE(update->isVisible()) << "self-update stays idle, so the status view never replaces the button";
  clock_->advance(20min);
  EXPECT_EQ(healthRequests(), 0);
}

TEST_F(MaintenanceScreenTest, WithAChannelAFailedSelfUpdateShowsItsStatus) {
  makeContainer(UpdateChannel::linuxAppImage);
  manifest_->body =
      halvoren::testing::manifestWith(u"linux-appimage"_s, halvoren::testing::appImageEntry(u"2.0.0"_s));
  container_->read(maintenanceControllerProvider.notifier())->enterUpdateRequired();
  open();
  EXPECT_EQ(find<KitLabel>(u"maintenance-body"_s)->text(),
            u"This version of the app is out of date and no longer supported. Click \"Update\" to open the "
            u"page where "
            u"you can download the new version."_s);
  find<PrimaryButton>(u"maintenance-update"_s)->tap();
  clock_->flushMicrotasks();
  // This copy is no AppImage, so nothing can be installed: the status view takes the button's place and the
  // page opened.
  EXPECT_FALSE(find<PrimaryButton>(u"maintenance-update"_s)->isVisible());
  auto* status = find<SelfUpdateStatusView>(u"self-update-status"_s);
  ASSERT_TRUE(status->isVisible());
  EXPECT_EQ(status->state().failure->kind, SelfUpdateFailureKind::unsupported);
  EXPECT_EQ(opened_.size(), 1);
  EXPECT_EQ(manifest_->fetches, 1);

  status->findChild<PrimaryButton*>(u"self-update-download-manually"_s)->tap();
  EXPECT_EQ(opened_.size(), 2);
  EXPECT_EQ(healthRequests(), 0);
}

}  // namespace
}  // namespace halvoren
