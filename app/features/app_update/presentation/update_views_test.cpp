// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/config/config_providers.h"
#include "app/core/navigation/app_router.h"
#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/db_test_support.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/update/update_test_support.h"
#include "app/features/app_update/application/app_update_providers.h"
#include "app/features/app_update/presentation/update_available_banner.h"
#include "app/features/app_update/presentation/update_banner_slot.h"
#include "foundation/async/fake_clock.h"
#include "foundation/router/router.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace halvoren {
namespace {

class BannerTest : public ::testing::Test {
 protected:
  BannerTest() { setApplicationTheme(HalvorenTheme::light()); }
  ~BannerTest() override { clearApplicationTheme(); }

  QStringList calls;
};

TEST_F(BannerTest, ShowsTheVersionAndForwardsItsActions) {
  UpdateAvailableBanner banner(
      u"2.3.1"_s, [this] { calls.append(u"update"_s); }, [this] { calls.append(u"dismiss"_s); });
  banner.resize(360, 160);
  banner.show();
  EXPECT_EQ(banner.findChild<KitLabel*>(u"update-banner-title"_s)->text(), u"Version 2.3.1 is available"_s);
  banner.findChild<TapTarget*>(u"update-banner-dismiss"_s)->tap();
  banner.findChild<PrimaryButton*>(u"update-banner-update"_s)->tap();
  EXPECT_EQ(calls, (QStringList{u"dismiss"_s, u"update"_s}));
}

class UpdateBannerReleaseTest : public testing::DbTestBase {
 protected:
  void theSlotFor(const QString& version, const std::optional<InstallResult>& preflight, const QString& label,
                  const QString& location, const QList<QUrl>& opened);
};

TEST_F(UpdateBannerReleaseTest, ADismissedReleaseStaysHiddenAcrossRestartsUntilANewerOne) {
  auto clock = std::make_shared<foundation::FakeClock>();
  auto db = openDatabase();
  auto source = std::make_shared<halvoren::testing::ScriptedManifestSource>(*clock);
  source->body =
      halvoren::testing::manifestWith(u"linux-appimage"_s, halvoren::testing::appImageEntry(u"2.3.0"_s));
  auto makeContainer = [&] {
    return std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock)),
        appDatabaseProvider.overrideWithValue(db),
        appEnvironmentProvider.overrideWithValue(AppEnvironment(AppEnvironment::beta)),
        currentUpdateChannelProvider.overrideWithValue(
            std::optional<UpdateChannel>(UpdateChannel::linuxAppImage)),
        releaseManifestSourceProvider.overrideWithValue(std::shared_ptr<ReleaseManifestSource>(source)),
        appVersionProvider.overrideWithValue(std::optional<AppVersion>(AppVersion{u"2.0.0"_s, u"1"_s})),
    });
  };
  auto container = makeContainer();
  QList<std::optional<ReleaseChannelEntry>> seen;
  auto sub = container->listen(
      updateBannerReleaseProvider,
      [&](const auto&, const std::optional<ReleaseChannelEntry>& r) { seen.append(r); }, true);
  foundation::testing::runAsync(
      *clock, [&] { return container->read(updateCheckControllerProvider.notifier())->check(true); });
  ASSERT_TRUE(foundation::testing::spinUntil(
      [&] { return container->read(updateBannerReleaseProvider).has_value(); }, 5s));
  for (const auto& r : seen.mid(0, seen.size() - 1))
    EXPECT_FALSE(r.has_value()) << "no flash before the record loads";

  foundation::testing::runAsync(
      [&] { return container->read(dismissedUpdateBannerProvider.notifier())->dismiss(u"2.3.0"_s); });
  EXPECT_FALSE(container->read(updateBannerReleaseProvider));
  sub.cancel();
  container.reset();

  container = makeContainer();
  auto sub2 = container->listen(
      updateBannerReleaseProvider, [](const auto&, const auto&) {}, true);
  foundation::testing::runAsync(
      *clock, [&] { return container->read(updateCheckControllerProvider.notifier())->check(true); });
  ASSERT_TRUE(foundation::testing::spinUntil(
      [&] { return container->read(dismissedUpdateBannerProvider).loaded; }, 5s));
  EXPECT_FALSE(container->read(updateBannerReleaseProvider)) << "the dismissal survives a restart";

  source->body =
      halvoren::testing::manifestWith(u"linux-appimage"_s, halvoren::testing::appImageEntry(u"2.3.1"_s));
  foundation::testing::runAsync(
      *clock, [&] { return container->read(updateCheckControllerProvider.notifier())->check(true); });
  ASSERT_TRUE(container->read(updateBannerReleaseProvider));
  EXPECT_EQ(container->read(updateBannerReleaseProvider)->version, u"2.3.1"_s);
  sub2.cancel();
  container.reset();
  closeDatabase(db);
}

// The church tab's slot: hidden until the check finds a newer release, then the banner, whose "Update" opens
// the updates screen (or, where the write check refuses, whose button opens the download page) and whose
// close glyph hides it and remembers that release.
TEST_F(UpdateBannerReleaseTest, TheSlotShowsTheBannerOpensTheUpdatesScreenAndForgetsADismissedRelease) {
  struct Case {
    const char* what;
    QString version;  // each its own: a dismissed release stays dismissed in the database
    std::optional<InstallResult> preflight;
    QString label;
    QString location;
    QList<QUrl> opened;
  };
  InstallResult readOnly = InstallResult::of(InstallResultKind::notWritable);
  readOnly.path = u"/opt/apps"_s;
  const Case cases[] = {
      {"a folder that takes the file", u"2.3.0"_s, std::nullopt, u"Update"_s, u"/settings/updates"_s, {}},
      {"a read-only folder",
       u"2.4.0"_s,
       readOnly,
       u"Open the download page"_s,
       u"/home"_s,
       {QUrl(u"https://halvoren.example/download"_s)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    theSlotFor(c.version, c.preflight, c.label, c.location, c.opened);
  }
}

void UpdateBannerReleaseTest::theSlotFor(const QString& version,
                                         const std::optional<InstallResult>& preflight, const QString& label,
                                         const QString& location, const QList<QUrl>& opened) {
  setApplicationTheme(HalvorenTheme::light());
  QList<QUrl> launched;
  auto clock = std::make_shared<foundation::FakeClock>();
  auto db = openDatabase();
  auto source = std::make_shared<halvoren::testing::ScriptedManifestSource>(*clock);
  source->body =
      halvoren::testing::manifestWith(u"linux-appimage"_s, halvoren::testing::appImageEntry(version));
  std::vector<foundation::Route> routes;
  for (const char* pattern : {"/home", "/settings/updates"})
    routes.push_back(foundation::Route::screen(QString::fromLatin1(pattern),
                                               [](const foundation::RouteState&) { return new QWidget; }));
  auto router = std::make_shared<foundation::Router>(foundation::Router::Options{routes, {}, u"/home"_s});
  auto container = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
      foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock)),
      appDatabaseProvider.overrideWithValue(db),
      appEnvironmentProvider.overrideWithValue(AppEnvironment(AppEnvironment::beta)),
      currentUpdateChannelProvider.overrideWithValue(
          std::optional<UpdateChannel>(UpdateChannel::linuxAppImage)),
      releaseManifestSourceProvider.overrideWithValue(std::shared_ptr<ReleaseManifestSource>(source)),
      appVersionProvider.overrideWithValue(std::optional<AppVersion>(AppVersion{u"2.0.0"_s, u"1"_s})),
      appRouterProvider.overrideWithValue(router),
      selfUpdatePreflightProvider.overrideWithValue(preflight),
      appStoreLauncherProvider.overrideWithValue(
          std::make_shared<const AppStoreLauncher>(QUrl(u"https://halvoren.example/"_s),
                                                   [&launched](const QUrl& url) {
                                                     launched.append(url);
                                                     return true;
                                                   })),
  });
  int changes = 0;
  QWidget window;
  window.resize(360, 200);
  auto* slot = new UpdateBannerSlot(
      *container, [&] { ++changes; }, &window);
  window.show();
  EXPECT_FALSE(slot->isVisible()) << "nothing found yet";

  clock->advance(UpdateCheckController::kFirstCheckDelay);
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return slot->banner() != nullptr; }, 5s));
  EXPECT_TRUE(slot->isVisible());
  EXPECT_EQ(slot->banner()->version(), version);
  EXPECT_EQ(changes, 1);

  auto* action = slot->banner()->findChild<PrimaryButton*>(u"update-banner-update"_s);
  EXPECT_EQ(action->label(), label);
  action->tap();
  foundation::testing::settleUi();
  EXPECT_EQ(router->location(), location);
  EXPECT_EQ(launched, opened);

  slot->banner()->findChild<TapTarget*>(u"update-banner-dismiss"_s)->tap();
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return slot->banner() == nullptr; }, 5s));
  EXPECT_FALSE(slot->isVisible());
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(foundation::testing::runAsync(
                [&] { return container->read(updateBannerDismissalStoreProvider)->read(); }),
            std::optional<QString>(version));
  delete slot;
  container.reset();
  closeDatabase(db);
  clearApplicationTheme();
}

// What an earlier run of the AppImage left: a driver that knows every release the check names as one that did
// not come up here.
class DidNotStartDriver final : public SelfUpdateDriver {
 public:
  QCoro::Task<SelfUpdateState> run(ReleaseChannelEntry, foundation::CancelToken, Publish) override {
    co_return SelfUpdateState::idle();
  }
  QCoro::Task<bool> relaunch(std::optional<QString>) override { co_return false; }
  std::optional<SelfUpdateState> carriedOver(const std::optional<ReleaseChannelEntry>& named) override {
    if (!named) return std::nullopt;
    return SelfUpdateState::failed({SelfUpdateFailureKind::earlierDidNotStart}, named);
  }
};

// The start that follows a release that did not come up says so at once, on the home page, with the download
// page; once read, the same release is offered only through the download page, never as "Update" again.
TEST_F(UpdateBannerReleaseTest, AReleaseThatDidNotComeUpIsToldOnceAndNeverOfferedAgain) {
  setApplicationTheme(HalvorenTheme::light());
  QList<QUrl> launched;
  auto clock = std::make_shared<foundation::FakeClock>();
  auto db = openDatabase();
  auto source = std::make_shared<halvoren::testing::ScriptedManifestSource>(*clock);
  source->body =
      halvoren::testing::manifestWith(u"linux-appimage"_s, halvoren::testing::appImageEntry(u"2.1.0"_s));
  auto container = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
      foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock)),
      appDatabaseProvider.overrideWithValue(db),
      appEnvironmentProvider.overrideWithValue(AppEnvironment(AppEnvironment::beta)),
      currentUpdateChannelProvider.overrideWithValue(
          std::optional<UpdateChannel>(UpdateChannel::linuxAppImage)),
      releaseManifestSourceProvider.overrideWithValue(std::shared_ptr<ReleaseManifestSource>(source)),
      appVersionProvider.overrideWithValue(std::optional<AppVersion>(AppVersion{u"2.0.0"_s, u"1"_s})),
      selfUpdateDriverProvider.overrideWithValue(
          std::shared_ptr<SelfUpdateDriver>(std::make_shared<DidNotStartDriver>())),
      selfUpdatePreflightProvider.overrideWithValue(std::optional<InstallResult>()),
      appStoreLauncherProvider.overrideWithValue(
          std::make_shared<const AppStoreLauncher>(QUrl(u"https://halvoren.example/"_s),
                                                   [&launched](const QUrl& url) {
                                                     launched.append(url);
                                                     return true;
                                                   })),
  });
  QWidget window;
  window.resize(360, 200);
  auto* slot = new UpdateBannerSlot(*container, {}, &window);
  window.show();
  // As the start's first screen does when it finds the note the starter left.
  container->read(selfUpdateControllerProvider.notifier())->noteDidNotStart();
  foundation::testing::settleUi();
  ASSERT_NE(slot->banner(), nullptr) << "the start after a release that did not come up says nothing";
  const auto title = [&] { return slot->banner()->findChild<KitLabel*>(u"update-banner-title"_s)->text(); };
  const auto action = [&] { return slot->banner()->findChild<PrimaryButton*>(u"update-banner-update"_s); };
  EXPECT_EQ(title(), u"The update could not start on this computer, so this version opened again."_s);
  EXPECT_EQ(action()->label(), u"Open the download page"_s);
  action()->tap();
  foundation::testing::settleUi();
  EXPECT_EQ(launched, QList<QUrl>{QUrl(u"https://halvoren.example/download"_s)});

  // The check names that release: it stays told, then, once read, the download page stands for it.
  clock->advance(UpdateCheckController::kFirstCheckDelay);
  ASSERT_TRUE(foundation::testing::spinUntil(
      [&] { return container->read(selfUpdateControllerProvider).release.has_value(); }, 5s));
  EXPECT_EQ(title(), u"The update could not start on this computer, so this version opened again."_s);
  slot->banner()->findChild<TapTarget*>(u"update-banner-dismiss"_s)->tap();
  ASSERT_TRUE(foundation::testing::spinUntil(
      [&] { return slot->banner() != nullptr && title() == u"Version 2.1.0 is available"_s; }, 5s))
      << "read, the release is no longer announced";
  EXPECT_EQ(action()->label(), u"Open the download page"_s)
      << "the release that did not come up is offered again";
  delete slot;
  container.reset();
  closeDatabase(db);
  clearApplicationTheme();
}

TEST(UpdateReleaseKeyTest, AndroidUsesTheBuildNumber) {
  ReleaseChannelEntry entry{u"1.4.2"_s, QUrl(u"https://c.example/a"_s), QString(64, u'a'), 58, {}, {}};
  EXPECT_EQ(updateReleaseKey(UpdateChannel::androidSite, entry), u"58"_s);
  EXPECT_EQ(updateReleaseKey(UpdateChannel::linuxAppImage, entry), u"1.4.2"_s);
  entry.versionCode.reset();
  EXPECT_EQ(updateReleaseKey(UpdateChannel::androidSite, entry), u"1.4.2"_s);
}

}  // namespace
}  // namespace halvoren
