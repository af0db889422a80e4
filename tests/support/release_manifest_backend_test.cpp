// ctest-label: realtime (loopback sockets and servers, on real time)
// The local backend's release manifest, read by the client's own update check over the content-delivery
// client the way a local run points it: the build's own version is up to date, an announced newer one is an
// update whose download address stays on this backend, a text that is no version is refused, and a
// withdrawn release leaves the channel without an entry. An AppImage's "Update" downloads the file the
// manifest names over the real transport, checks its digest and puts it in the AppImage's place; a wrong
// digest, or a release published as a script with its digest, leaves the AppImage as it was.
#include "tests/support/backend/release_manifest_routes.h"
#include "tests/support/test_backend.h"

#include "app/core/api/api_providers.h"
#include "app/core/config/config_providers.h"
#include "app/core/update/self_update/self_update_providers.h"
#include "app/core/update/update_providers.h"

#include "foundation/async/clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/qt_http_transport.h"
#include "foundation/ports/fake_install_files.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

namespace halvoren::testing {
namespace {

using namespace Qt::StringLiterals;
using foundation::testing::runTask;

class ReleaseManifestBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend_.start());
    qputenv("HALVOREN_CDN_BASE_URL", backend_.baseUrl().toUtf8());
  }
  void TearDown() override { qunsetenv("HALVOREN_CDN_BASE_URL"); }

  std::vector<foundation::Override> clientOverrides(std::optional<RunningAppImage> appImage = std::nullopt) {
    auto clock = std::make_shared<foundation::SystemClock>();
    return std::vector<foundation::Override>{
        appEnvironmentProvider.overrideWithValue(AppEnvironment(AppEnvironment::prod)),
        foundation::clockProvider.overrideWithValue(std::static_pointer_cast<foundation::Clock>(clock)),
        httpTransportProvider.overrideWithValue(std::static_pointer_cast<foundation::HttpTransport>(
            std::make_shared<foundation::QtHttpTransport>(*clock))),
        currentUpdateChannelProvider.overrideWithValue(
            std::optional<UpdateChannel>(UpdateChannel::linuxAppImage)),
        appVersionProvider.overrideWithValue(
            std::optional<AppVersion>(AppVersion{ReleaseManifestRoutes::builtVersion(), u"1"_s})),
        installFilesProvider.overrideWithValue(std::static_pointer_cast<foundation::InstallFiles>(files_)),
        runningAppImageProvider.overrideWithValue(std::move(appImage)),
        applicationExitProvider.overrideWithValue(
            LinuxAppImageInstaller::ExitApplication([this] { ++exits_; })),
        appStoreLauncherProvider.overrideWithValue(
            std::make_shared<const AppStoreLauncher>(QUrl(u"https://halvoren.example/"_s),
                                                     [this](const QUrl& url) {
                                                       opened_.append(url);
                                                       return true;
                                                     })),
    };
  }

  // A client of the build's own version that checks now, as "Check now" does.
  UpdateCheckResult check() {
    foundation::ProviderContainer container(clientOverrides());
    return runTask(container.read(updateCheckControllerProvider.notifier())->check(true));
  }

  foundation::SystemClock clock_;
  TestBackend backend_{clock_};
  std::shared_ptr<foundation::FakeInstallFiles> files_ = std::make_shared<foundation::FakeInstallFiles>();
  int exits_ = 0;
  QList<QUrl> opened_;
};

TEST_F(ReleaseManifestBackendTest, TheClientSeesItsOwnVersionAnAnnouncedOneAndNone) {
  EXPECT_EQ(check().kind, UpdateCheckKind::upToDate) << "the manifest announces the build's own version";

  ASSERT_TRUE(backend_.releases().announce(u"99.0.0"_s));
  const UpdateCheckResult newer = check();
  ASSERT_EQ(newer.kind, UpdateCheckKind::available);
  ASSERT_TRUE(newer.release);
  EXPECT_EQ(newer.release->version, u"99.0.0"_s);
  EXPECT_TRUE(newer.release->url.toString().startsWith(backend_.baseUrl()))
      << "nothing points off the machine";

  EXPECT_FALSE(backend_.releases().announce(u"3.x"_s));
  EXPECT_EQ(backend_.releases().announced(), std::optional<QString>(u"99.0.0"_s))
      << "a refused text changes nothing";

  backend_.releases().withdraw();
  const UpdateCheckResult none = check();
  EXPECT_EQ(none.kind, UpdateCheckKind::unavailable);
  EXPECT_EQ(none.reason, std::optional<UpdateUnavailableReason>(UpdateUnavailableReason::channelMissing));
}

TEST_F(ReleaseManifestBackendTest, AnAppImageUpdatesToTheServedReleaseOnlyWhenItsDigestMatches) {
  QTemporaryDir folder;
  const QString appImage = folder.filePath(u"Halvoren.AppImage"_s);
  QFile old(appImage);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("the running client");
  old.close();
  const RunningAppImage running{appImage, folder.filePath(u"mount"_s), {}};
  ASSERT_TRUE(backend_.releases().announce(u"99.0.0"_s));

  struct Case {
    const char* name;
    bool wrongDigest;
    bool script;
    AppUpdateOutcome outcome;
    SelfUpdateState end;
    QByteArray content;
  };
  const QByteArray served = ReleaseManifestRoutes::releaseFile(u"99.0.0"_s);
  ASSERT_TRUE(hasAppImageMark(served)) << "the backend serves an AppImage-shaped release";
  const std::vector<Case> cases = {
      {"a wrong digest", true, false, AppUpdateOutcome::selfUpdateFailed, {}, "the running client"},
      {"a script published with its digest",
       false,
       true,
       AppUpdateOutcome::selfUpdateFailed,
       {},
       "the running client"},
      {"the release's digest", false, false, AppUpdateOutcome::readyToRelaunch,
       SelfUpdateState::readyToRelaunch(u"99.0.0"_s), served},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    backend_.releases().setWrongDigest(c.wrongDigest);
    backend_.releases().setShape(c.script ? ReleaseManifestRoutes::Shape::script
                                          : ReleaseManifestRoutes::Shape::comesUp);
    foundation::ProviderContainer container(clientOverrides(running));
    EXPECT_EQ(runTask(container.read(appUpdaterProvider)->update()), c.outcome);
    const SelfUpdateState end = container.read(selfUpdateControllerProvider);
    if (c.outcome == AppUpdateOutcome::selfUpdateFailed) {
      ASSERT_TRUE(end.failure);
      EXPECT_EQ(end.failure->kind,
                c.script ? SelfUpdateFailureKind::notAnAppImage : SelfUpdateFailureKind::checksumMismatch);
    } else {
      EXPECT_EQ(end, c.end);
    }
    QFile now(appImage);
    ASSERT_TRUE(now.open(QIODevice::ReadOnly));
    EXPECT_EQ(now.readAll(), "the running client") << "an install put the release in the AppImage's name";
    const QString staged = LinuxAppImageInstaller::stagedName(
        QString::fromLatin1(QCryptographicHash::hash(served, QCryptographicHash::Sha256).toHex()));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              c.outcome == AppUpdateOutcome::selfUpdateFailed ? QStringList{u"Halvoren.AppImage"_s}
                                                              : (QStringList{staged, u"Halvoren.AppImage"_s}))
        << "no staging file is left; the verified release waits beside the AppImage for Restart";
    if (c.outcome != AppUpdateOutcome::selfUpdateFailed) {
      QFile release(folder.filePath(staged));
      ASSERT_TRUE(release.open(QIODevice::ReadOnly));
      EXPECT_TRUE(release.readAll() == c.content) << "the staged release is not the served one";
    }
  }
  EXPECT_TRUE(opened_.isEmpty()) << "no download page for an update that could run here";
  EXPECT_TRUE(files_->started.isEmpty());
}

}  // namespace
}  // namespace halvoren::testing
