// The updates screen: without an update channel it only names the download page; with one it says what the
// release manifest holds (a newer version with "Update", the newest version already, a failed check), checks
// again on demand; an update of a copy that is not an AppImage ends on the download page with self-update's
// own message, and an AppImage's update shows its status in place of the button until it is restarted.
#include "app/features/settings/presentation/settings_updates_screen.h"
#include "app/core/config/config_providers.h"
#include "app/core/ui/buttons/full_width_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/testing/screen_fixture_testing.h"
#include "app/core/update/self_update/self_update_providers.h"
#include "app/core/update/update_providers.h"
#include "app/core/update/update_test_support.h"

#include "foundation/di/clock_provider.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

class SettingsUpdatesScreenTest : public testing::ScreenFixture {
 protected:
  void open(std::optional<UpdateChannel> channel, std::shared_ptr<SelfUpdateDriver> driver = nullptr) {
    std::vector<foundation::Override> o;
    if (driver) o.push_back(selfUpdateDriverProvider.overrideWithValue(std::move(driver)));
    o.push_back(foundation::clockProvider.overrideWithValue(sharedClock()));
    // The AppImage driver's download goes through the content-delivery client of the environment.
    o.push_back(appEnvironmentProvider.overrideWithValue(AppEnvironment(AppEnvironment::prod)));
    o.push_back(currentUpdateChannelProvider.overrideWithValue(channel));
    o.push_back(
        releaseManifestSourceProvider.overrideWithValue(std::shared_ptr<ReleaseManifestSource>(source_)));
    o.push_back(
        appVersionProvider.overrideWithValue(std::optional<AppVersion>(AppVersion{u"3.4.9"_s, u"349"_s})));
    auto* self = this;
    o.push_back(appStoreLauncherProvider.overrideWithValue(
        std::make_shared<const AppStoreLauncher>(QUrl(u"https://halvoren.app"_s), [self](const QUrl& url) {
          self->opened_.append(url);
          return true;
        })));
    start(std::move(o));
    place(new SettingsUpdatesScreen(*container_));
  }
  QString status() const {
    auto* line = find<KitLabel>(u"settings-updates-status"_s);
    return line && shown(u"settings-updates-status"_s) ? line->text() : QString();
  }
  QString channelValue() const {
    auto* value =
        qobject_cast<KitLabel*>(find<HalvorenFormRow>(u"settings-updates-channel"_s)->valueWidget());
    return value ? value->text() : QString();
  }

  std::shared_ptr<testing::ScriptedManifestSource> source_ =
      std::make_shared<testing::ScriptedManifestSource>(clock_);
  QList<QUrl> opened_;
};

TEST_F(SettingsUpdatesScreenTest, WithoutAChannelOnlyTheDownloadPageIsOffered) {
  open(std::nullopt);
  EXPECT_EQ(channelValue(), u"Download page"_s);
  EXPECT_FALSE(shown(u"settings-updates-check-card"_s));
  EXPECT_EQ(source_->fetches, 0) << "no channel, no manifest";
  click(u"settings-updates-open"_s);
  EXPECT_EQ(opened_, QList<QUrl>{QUrl(u"https://halvoren.app/download"_s)});
}

TEST_F(SettingsUpdatesScreenTest, TheCheckCardSaysWhatTheManifestHolds) {
  struct Case {
    const char* what;
    QString body;
    bool failNetwork;
    QString status;
    bool offersUpdate;
  };
  const Case cases[] = {
      {"a newer version", testing::manifestWith(u"linux-appimage"_s, testing::appImageEntry(u"3.10.0"_s)),
       false, u"Version 3.10.0 is available"_s, true},
      {"the same version", testing::manifestWith(u"linux-appimage"_s, testing::appImageEntry(u"3.4.9"_s)),
       false, u"This is the newest version."_s, false},
      {"an older version", testing::manifestWith(u"linux-appimage"_s, testing::appImageEntry(u"3.4.1"_s)),
       false, u"This is the newest version."_s, false},
      {"no entry for the channel", u"{\"schemaVersion\":1}"_s, false,
       u"Couldn't check for updates. Try again later."_s, false},
      {"a digest that is no digest",
       u"{\"schemaVersion\":1,\"linux-appimage\":{\"version\":\"9.0.0\",\"url\":\"https://cdn.example/h\","
       "\"sha256\":\"abc\"}}"_s,
       false, u"Couldn't check for updates. Try again later."_s, false},
      {"a download address that is no web address",
       u"{\"schemaVersion\":1,\"linux-appimage\":{\"version\":\"9.0.0\",\"url\":\"file:///tmp/h\",\"sha256\":\""_s +
           QString(64, u'b') + u"\"}}"_s,
       false, u"Couldn't check for updates. Try again later."_s, false},
      {"no connection", QString(), true, u"Couldn't check for updates. Try again later."_s, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    source_->body = c.body;
    source_->failNetwork = c.failNetwork;
    source_->fetches = 0;
    open(UpdateChannel::linuxAppImage);
    EXPECT_EQ(channelValue(), u"AppImage"_s);
    EXPECT_EQ(source_->fetches, 1) << "opening the screen checks";
    EXPECT_EQ(status(), c.status);
    EXPECT_EQ(shown(u"settings-updates-update"_s), c.offersUpdate);
  }
}

TEST_F(SettingsUpdatesScreenTest, CheckNowReadsTheManifestAgain) {
  source_->body = testing::manifestWith(u"linux-appimage"_s, testing::appImageEntry(u"3.4.9"_s));
  open(UpdateChannel::linuxAppImage);
  ASSERT_EQ(status(), u"This is the newest version."_s);
  source_->body = testing::manifestWith(u"linux-appimage"_s, testing::appImageEntry(u"3.5.0"_s));
  click(u"settings-updates-check"_s);
  EXPECT_EQ(source_->fetches, 2) << "forced past the fresh result";
  EXPECT_EQ(status(), u"Version 3.5.0 is available"_s);
}

TEST_F(SettingsUpdatesScreenTest, AnUpdateEndsOnTheDownloadPageWithSelfUpdatesMessage) {
  source_->body = testing::manifestWith(u"linux-appimage"_s, testing::appImageEntry(u"3.5.0"_s));
  open(UpdateChannel::linuxAppImage);
  ASSERT_TRUE(shown(u"settings-updates-update"_s));
  click(u"settings-updates-update"_s);
  EXPECT_EQ(opened_, QList<QUrl>{QUrl(u"https://halvoren.app/download"_s)})
      << "nothing is downloaded or run: the page opens in the browser";
  ASSERT_TRUE(shown(u"self-update-failed"_s));
  EXPECT_EQ(container_->read(selfUpdateControllerProvider).kind, SelfUpdateStateKind::failed);
  EXPECT_EQ(container_->read(selfUpdateControllerProvider).failure->kind, SelfUpdateFailureKind::unsupported);
}

// Ends every run ready to restart into the release.
class ReadyDriver final : public SelfUpdateDriver {
 public:
  QCoro::Task<SelfUpdateState> run(ReleaseChannelEntry release, foundation::CancelToken, Publish) override {
    co_return SelfUpdateState::readyToRelaunch(release.version);
  }
  QCoro::Task<bool> relaunch() override { co_return false; }
};

TEST_F(SettingsUpdatesScreenTest, AnAppImagesUpdateShowsItsStatusInPlaceOfTheButton) {
  source_->body = testing::manifestWith(u"linux-appimage"_s, testing::appImageEntry(u"3.5.0"_s));
  open(UpdateChannel::linuxAppImage, std::make_shared<ReadyDriver>());
  click(u"settings-updates-update"_s);
  EXPECT_TRUE(opened_.isEmpty()) << "an update that can run here opens no download page";
  EXPECT_TRUE(shown(u"self-update-restart"_s));
  EXPECT_FALSE(shown(u"settings-updates-update"_s))
      << "a second download of the installed release is offered";
  // A restart that could not start says how to restart by hand.
  click(u"self-update-restart"_s);
  EXPECT_TRUE(shown(u"self-update-ready"_s));
  EXPECT_FALSE(shown(u"self-update-restart"_s));
}

}  // namespace
}  // namespace halvoren
