// ctest-label: realtime (the local database answers from its own thread)
// The client as the process starts it from a running AppImage (named in $APPIMAGE, as the AppImage runtime
// names it) whose folder takes no new file, with a release manifest that announces a newer version: the
// updates screen of the screen catalogue and the church tab's update banner of its wiring know before
// anything is pressed that the file cannot be replaced, so neither offers an "Update" that could only fail.
#include "app/main/app_screen_catalog.h"
#include "app/main/start_up.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/config/app_environment.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/update/self_update/self_update_providers.h"
#include "app/core/update/update_test_support.h"
#include "app/features/church/presentation/page/church_page_slots.h"
#include "foundation/async/fake_clock.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/ports/fake_install_files.h"
#include "foundation/ports/fake_link_intake.h"
#include "foundation/ports/fake_secure_storage.h"
#include "foundation/testing/run_async.h"
#include "foundation/testing/widget_keys.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::FakeReply;

class SelfUpdatePreflightStartUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QStandardPaths::setTestModeEnabled(true);
    setApplicationTheme(HalvorenTheme::light());
    ASSERT_TRUE(QDir(dir_.path()).mkpath(u"apps"_s));
    folder_ = QDir(dir_.filePath(u"apps"_s)).canonicalPath();
    QFile appImage(folder_ + u"/Halvoren.AppImage"_s);
    ASSERT_TRUE(appImage.open(QIODevice::WriteOnly));
    appImage.write("the running client");
    appImage.close();
    appImage_ = appImage.fileName();
    // A test build is told its channel by the variable; the process is no AppImage, so the one it stands for
    // is given to the installer below.
    qputenv("HALVOREN_UPDATE_CHANNEL", "linux-appimage");
  }
  void TearDown() override {
    if (scope_) {
      network_.advance(2h);
      finishStartUpScope(*scope_);
      scope_.reset();
    }
    QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qunsetenv("HALVOREN_UPDATE_CHANNEL");
    clearApplicationTheme();
  }

  // The folder refuses new files: by its mode, or, for a user whom modes do not stop (root), by the file
  // steps answering what the system answers for a read-only folder.
  std::vector<foundation::Override> makeFolderReadOnly() {
    QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                       QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                       QFileDevice::ExeOther);
    QFile probe(folder_ + u"/probe"_s);
    if (!probe.open(QIODevice::WriteOnly)) return {};
    probe.close();
    probe.remove();
    auto files = std::make_shared<foundation::FakeInstallFiles>();
    files->refuseCreate = EROFS;
    return {
        installFilesProvider.overrideWithValue(std::static_pointer_cast<foundation::InstallFiles>(files))};
  }

  // Starts the client signed out, its content-delivery host serving a manifest that announces 9.0.0.
  void start(std::vector<foundation::Override> extra) {
    transport_ = std::make_shared<foundation::FakeHttpTransport>(network_);
    transport_->setResponder([](const foundation::TransportRequest& request) {
      if (request.url.path() == u"/downloads/release-manifest.json"_s)
        return FakeReply::text(
            200, testing::manifestWith(u"linux-appimage"_s, testing::appImageEntry(u"9.0.0"_s)));
      return FakeReply::json(404, {{"success", false}});
    });
    StartUpPorts ports;
    ports.clock = std::make_shared<foundation::SystemClock>();
    ports.secureStorage = std::make_shared<foundation::FakeSecureStorage>();
    ports.databaseOptions.supportDirectory = [d = dir_.path()] { return d + u"/support"_s; };
    ports.readPackageInfo = []() -> QCoro::Task<AppVersion> { co_return AppVersion{u"3.4.9"_s, u"349"_s}; };
    ports.transport = transport_;
    ports.links = std::make_shared<foundation::FakeLinkIntake>();
    ports.environment = AppEnvironment::staging;
    extra.push_back(runningAppImageProvider.overrideWithValue(std::optional<RunningAppImage>(RunningAppImage{
        .file = appImage_, .appDir = folder_ + u"/mount"_s, .originalWorkingDirectory = {}})));
    ports.extraOverrides = std::move(extra);
    scope_ = foundation::testing::runAsync([&]() -> QCoro::Task<std::shared_ptr<StartUpScope>> {
      co_return co_await runStartUp(std::move(ports));
    });
    ASSERT_TRUE(until([&] {
      return scope_->container->read(authStateControllerProvider).kind() == AuthState::Kind::Unauthenticated;
    }));
  }
  // Waits, answering the fake server as it goes, until `done` holds.
  bool until(const std::function<bool()>& done) {
    return foundation::testing::spinUntil(
        [&] {
          network_.advance(1ms);
          return done();
        },
        20s);
  }

  QTemporaryDir dir_;
  QString folder_;
  QString appImage_;
  foundation::FakeClock network_;
  std::shared_ptr<foundation::FakeHttpTransport> transport_;
  std::shared_ptr<StartUpScope> scope_;
};

TEST_F(SelfUpdatePreflightStartUpTest, AReadOnlyFolderIsToldBeforeUpdateIsOffered) {
  start(makeFolderReadOnly());
  foundation::ProviderContainer& container = *scope_->container;

  QWidget window;
  window.resize(420, 900);
  const std::shared_ptr<AppScreenRegistry> registry = buildAppScreenRegistry();
  const AppScreenBuilder* build = registry->builder(u"/settings/updates"_s);
  ASSERT_NE(build, nullptr);
  foundation::RouteState state;
  state.path = state.location = u"/settings/updates"_s;
  QWidget* screen = (*build)(container, state);
  ASSERT_NE(screen, nullptr);
  screen->setParent(&window);
  screen->setGeometry(window.rect());
  window.show();
  const auto status = [&] {
    auto* line = foundation::testing::findShownKey<KitLabel>(window, u"settings-updates-status"_s);
    return line ? line->text() : QString();
  };
  ASSERT_TRUE(until([&] { return status() == u"Version 9.0.0 is available"_s; })) << status().toStdString();
  EXPECT_EQ(foundation::testing::findShownKey(window, u"settings-updates-update"_s), nullptr)
      << "\"Update\" is offered for a folder that takes no file";
  auto* text = foundation::testing::findShownKey<KitLabel>(window, u"self-update-text"_s);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), u"No write access to "_s + folder_ + u". Download the new version manually."_s);
  EXPECT_NE(foundation::testing::findShownKey(window, u"self-update-download-manually"_s), nullptr);
  EXPECT_EQ(container.read(selfUpdateControllerProvider), SelfUpdateState::idle()) << "nothing was started";

  // The church tab's banner, as the church wiring makes it.
  QWidget* slot = container.read(churchUpdateBannerBuilderProvider)(
      container, [] {}, &window);
  ASSERT_NE(slot, nullptr);
  slot->show();
  ASSERT_TRUE(until([&] {
    return foundation::testing::findShownKey<PrimaryButton>(*slot, u"update-banner-update"_s) != nullptr;
  }));
  EXPECT_EQ(foundation::testing::findShownKey<PrimaryButton>(*slot, u"update-banner-update"_s)->label(),
            u"Open the download page"_s);
  delete slot;
  delete screen;
  foundation::testing::settleUi();
}

}  // namespace
}  // namespace halvoren
