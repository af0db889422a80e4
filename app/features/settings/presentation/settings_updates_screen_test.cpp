// The updates screen: without an update channel it only names the download page; with one it says what the
// release manifest holds (a newer version with "Update", the newest version already, a failed check), checks
// again on demand; what the AppImage's folder and disk allow shows with one way to the download page and
// nothing opened unasked; an AppImage's update shows its status in place of the button until it is
// restarted, and its download's Cancel takes a hand's click and the keyboard while the progress moves.
#include "app/features/settings/presentation/settings_updates_screen.h"
#include "app/core/api/api_providers.h"
#include "app/core/config/config_providers.h"
#include "app/core/ui/buttons/full_width_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/testing/screen_fixture_testing.h"
#include "app/core/update/self_update/self_update_providers.h"
#include "app/core/update/update_providers.h"
#include "app/core/update/update_test_support.h"

#include "foundation/di/clock_provider.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/ports/fake_install_files.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <cerrno>
#include <functional>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

using namespace std::chrono_literals;

const QByteArray kRunningFile = "the running client";

// The file steps of FakeInstallFiles on a disk that is full: a new file is made, but every byte written to
// it is refused with ENOSPC, as the system refuses it (the writes go to /dev/full).
class FullDiskFiles final : public foundation::InstallFiles {
 public:
  Created createPrivate(const QString& path) override {
    Created created = files_.createPrivate(path);
    if (!created.file) return created;
    created.file = std::make_unique<QFile>(u"/dev/full"_s);
    if (!created.file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
      created.error = created.file->errorString();
      created.file.reset();
    }
    return created;
  }
  std::optional<unsigned> permissions(const QString& path) override { return files_.permissions(path); }
  void setPermissions(const QString& path, unsigned mode) override { files_.setPermissions(path, mode); }
  void linkAs(const QString& existing, const QString& path) override { files_.linkAs(existing, path); }
  void copyAs(const QString& existing, const QString& path) override { files_.copyAs(existing, path); }
  void renameOver(const QString& from, const QString& to) override { files_.renameOver(from, to); }
  void syncToDisk(const QString& path) override { files_.syncToDisk(path); }
  bool startDetached(const QString& program, const QStringList& arguments,
                     const QProcessEnvironment& environment, const QString& workingDirectory) override {
    return files_.startDetached(program, arguments, environment, workingDirectory);
  }

 private:
  foundation::FakeInstallFiles files_;
};

// The screen over the client's own AppImage driver: a running AppImage in a folder of the test's (as the
// AppImage runtime names it to the process), its file steps and a scripted content-delivery transport.
class SettingsUpdatesScreenTest : public testing::ScreenFixture {
 protected:
  SettingsUpdatesScreenTest() {
    appImage_ = folder_.filePath(u"Halvoren.AppImage"_s);
    QFile file(appImage_);
    if (file.open(QIODevice::WriteOnly)) file.write(kRunningFile);
  }
  ~SettingsUpdatesScreenTest() override {
    // A cancelled download's exchange still runs to its end (its bytes are then dropped): it ends here, on the
    // test's clock, rather than being left waiting when the container goes.
    if (container_) pass(5s, 50ms);
    stop();
  }

  void open(std::optional<UpdateChannel> channel, std::shared_ptr<SelfUpdateDriver> driver = nullptr) {
    std::vector<foundation::Override> o;
    if (driver) o.push_back(selfUpdateDriverProvider.overrideWithValue(std::move(driver)));
    o.push_back(installFilesProvider.overrideWithValue(files_));
    // The file steps after the download run on the test's thread, on its clock.
    o.push_back(installDiskWorkerProvider.overrideWithValue(std::shared_ptr<foundation::WorkerPool>()));
    // The AppImage the test's process stands for (a process that is one learns it from its runtime).
    o.push_back(runningAppImageProvider.overrideWithValue(std::optional<RunningAppImage>(RunningAppImage{
        .file = appImage_, .appDir = folder_.filePath(u"mount"_s), .originalWorkingDirectory = {}})));
    o.push_back(httpTransportProvider.overrideWithValue(
        std::static_pointer_cast<foundation::HttpTransport>(transport_)));
    o.push_back(applicationExitProvider.overrideWithValue(LinuxAppImageInstaller::ExitApplication([] {})));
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
  QString statusText() const {
    auto* text = find<KitLabel>(u"self-update-text"_s);
    return text && shown(u"self-update-text"_s) ? text->text() : QString();
  }
  QString caption() const { return find<KitLabel>(u"settings-updates-caption"_s)->text(); }
  // The shown buttons that lead to the download page: the store card's and the update status's.
  int downloadPageButtons() const {
    return int(shown(u"settings-updates-open"_s)) + int(shown(u"self-update-download-manually"_s));
  }
  // Runs the fake clock `total` on in steps of `step`, the window handling what each step set in motion.
  void pass(foundation::Duration total, foundation::Duration step = 10ms) {
    for (foundation::Duration at{0}; at < total; at += step) {
      clock_.advance(step);
      foundation::testing::settleUi();
    }
  }
  SelfUpdateState selfUpdate() const { return container_->read(selfUpdateControllerProvider); }
  QString channelValue() const {
    auto* value =
        qobject_cast<KitLabel*>(find<HalvorenFormRow>(u"settings-updates-channel"_s)->valueWidget());
    return value ? value->text() : QString();
  }

  QTemporaryDir folder_;
  QString appImage_;
  std::shared_ptr<foundation::FakeInstallFiles> fakeFiles_ = std::make_shared<foundation::FakeInstallFiles>();
  std::shared_ptr<foundation::InstallFiles> files_ = fakeFiles_;
  std::shared_ptr<foundation::FakeHttpTransport> transport_ =
      std::make_shared<foundation::FakeHttpTransport>(clock_);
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

// Each row: what the AppImage's folder and disk allow, as the screen shows it on opening and after "Update".
// The update's own status offers the download page where that is the way on, the store card's button stands
// only without it, and the browser opens only when a button asks for it.
TEST_F(SettingsUpdatesScreenTest, WhatTheFolderAndTheDiskAllowShowsWithOneWayToTheDownloadPage) {
  struct Case {
    const char* what;
    // Before the screen opens, and after it has opened (before "Update" is pressed, if it is offered).
    std::function<void()> before, after;
    bool offersUpdate;
    QString text;  // the update status's line once all is done; empty: no status
    SelfUpdateStateKind end;
  };
  const auto readOnly = [this] { fakeFiles_->refuseCreate = EROFS; };
  const auto nothing = [] {};
  const QString noWrite = u"No write access to "_s + QDir(folder_.path()).canonicalPath() +
                          u". Download the new version manually."_s;
  const Case cases[] = {
      {"a folder that takes the file", nothing, nothing, true, QString(), SelfUpdateStateKind::idle},
      {"no AppImage file where $APPIMAGE points", [this] { QFile::remove(appImage_); }, nothing, false,
       u"This copy cannot update itself. Download the new version manually."_s, SelfUpdateStateKind::idle},
      {"a read-only folder", readOnly, nothing, false, noWrite, SelfUpdateStateKind::idle},
      {"a folder that turns read-only once the screen is open", nothing, readOnly, true, noWrite,
       SelfUpdateStateKind::failed},
      {"a full disk", [this] { files_ = std::make_shared<FullDiskFiles>(); },
       [this] {
         transport_->enqueue(foundation::FakeReply::bytes(200, QByteArray(4096, 'x')).withChunks(4, 50ms));
       },
       true, u"There is no room left on the disk for the update. Free some space and try again."_s,
       SelfUpdateStateKind::failed},
  };
  source_->body = testing::manifestWith(u"linux-appimage"_s, testing::appImageEntry(u"3.5.0"_s));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile file(appImage_);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kRunningFile);
    file.close();
    fakeFiles_->refuseCreate = 0;
    files_ = fakeFiles_;
    opened_.clear();
    c.before();
    open(UpdateChannel::linuxAppImage);
    c.after();
    EXPECT_EQ(caption(),
              u"New versions can also be downloaded by hand from the halvoren.app download page."_s)
        << "a copy that updates itself is not one updated by hand";
    EXPECT_EQ(shown(u"settings-updates-update"_s), c.offersUpdate);
    if (c.offersUpdate && c.end != SelfUpdateStateKind::idle) {
      click(u"settings-updates-update"_s);
      pass(1s);
    }
    EXPECT_EQ(selfUpdate().kind, c.end);
    EXPECT_EQ(statusText(), c.text);
    EXPECT_EQ(downloadPageButtons(), 1) << "one way to the download page, not one above the other";
    EXPECT_TRUE(opened_.isEmpty()) << "the browser opened unasked: "
                                   << opened_.value(0).toString().toStdString();
    EXPECT_TRUE(
        QDir(folder_.path()).entryList({u".halvoren-update.*"_s}, QDir::Files | QDir::Hidden).isEmpty());
    click(shown(u"self-update-download-manually"_s) ? u"self-update-download-manually"_s
                                                    : u"settings-updates-open"_s);
    EXPECT_EQ(opened_, QList<QUrl>{QUrl(u"https://halvoren.app/download"_s)}) << "asked for, it opens once";
  }
  EXPECT_EQ(transport_->queuedReplies(), 0) << "the full disk's download ran";
}

// The store card's caption says where else new versions come from: on a narrow window it wraps, whole.
TEST_F(SettingsUpdatesScreenTest, TheStoreCardsCaptionShowsWhole) {
  source_->body = testing::manifestWith(u"linux-appimage"_s, testing::appImageEntry(u"3.5.0"_s));
  open(UpdateChannel::linuxAppImage);
  auto* label = find<KitLabel>(u"settings-updates-caption"_s);
  ASSERT_NE(label, nullptr);
  ASSERT_GT(label->naturalWidth(), label->width())
      << "the caption fits one line here: the test proves nothing";
  const int oneLine = label->heightForWidth(label->naturalWidth() + 1);
  EXPECT_GE(label->height(), 2 * oneLine) << "the caption is cut to one line";
}

// A release refused for what it is (no AppImage, another processor) would be refused again: the status says
// why and leads to the download page, with no "Try again"; a manifest that names another file offers
// "Update" again.
TEST_F(SettingsUpdatesScreenTest, ARefusedReleaseSaysWhyAndOffersNoRetryOfTheSameFile) {
  const QByteArray script = "#!/bin/sh\necho 'Halvoren 3.5.0'\n";
  const auto entry = [](const QByteArray& bytes) {
    return u"{\"version\":\"3.5.0\",\"url\":\"https://cdn.example/h.AppImage\",\"sha256\":\""_s +
           QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()) +
           u"\"}"_s;
  };
  source_->body = testing::manifestWith(u"linux-appimage"_s, entry(script));
  transport_->enqueue(foundation::FakeReply::bytes(200, script));
  open(UpdateChannel::linuxAppImage);
  click(u"settings-updates-update"_s);
  pass(1s);
  ASSERT_EQ(selfUpdate().kind, SelfUpdateStateKind::failed);
  EXPECT_EQ(statusText(),
            u"The published update file is not an AppImage, so it cannot replace this one. "
            u"Download the new version from the download page."_s);
  EXPECT_FALSE(shown(u"self-update-retry"_s)) << "\"Try again\" would download the same refused file";
  EXPECT_TRUE(shown(u"self-update-download-manually"_s));
  EXPECT_FALSE(shown(u"settings-updates-update"_s));

  source_->body = testing::manifestWith(u"linux-appimage"_s, entry("another file"));
  click(u"settings-updates-check"_s);
  pass(100ms);
  EXPECT_TRUE(shown(u"settings-updates-update"_s)) << "a manifest naming another file offers no update";
  EXPECT_FALSE(shown(u"self-update-failed"_s));
}

// Ends every run ready to restart into the release.
class ReadyDriver final : public SelfUpdateDriver {
 public:
  QCoro::Task<SelfUpdateState> run(ReleaseChannelEntry release, foundation::CancelToken, Publish) override {
    co_return SelfUpdateState::readyToRelaunch(release.version);
  }
  QCoro::Task<bool> relaunch(std::optional<QString>) override { co_return false; }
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

// A download of an 8 MB release that takes 2 s, reporting a chunk every 20 ms.
class SettingsUpdatesDownloadTest : public SettingsUpdatesScreenTest {
 protected:
  void startDownload() {
    source_->body = testing::manifestWith(u"linux-appimage"_s, testing::appImageEntry(u"3.5.0"_s));
    transport_->enqueue(
        foundation::FakeReply::bytes(200, QByteArray(8 * 1024 * 1024, 'x')).withChunks(100, 20ms));
    open(UpdateChannel::linuxAppImage);
    click(u"settings-updates-update"_s);
    pass(100ms);
    ASSERT_EQ(selfUpdate().kind, SelfUpdateStateKind::downloading);
  }
  // The download's line ("Downloading… 2.4 MB of 8.0 MB").
  QString progressText() const {
    auto* piece = find(u"self-update-downloading"_s);
    auto* text = piece ? piece->findChild<KitLabel*>(u"self-update-text"_s) : nullptr;
    return text ? text->text() : QString();
  }
  // A cancelled download returns to the offer, the AppImage as it was and nothing left beside it.
  void expectCancelled() {
    pass(500ms);
    EXPECT_EQ(selfUpdate().kind, SelfUpdateStateKind::idle)
        << "the download was not cancelled: " << selfUpdate().received << " bytes so far";
    EXPECT_TRUE(shown(u"settings-updates-update"_s));
    QFile file(appImage_);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), kRunningFile);
    EXPECT_TRUE(
        QDir(folder_.path()).entryList({u".halvoren-update.*"_s}, QDir::Files | QDir::Hidden).isEmpty());
  }
};

// A hand holds the button about 150 ms, during which the download reports several chunks: the press and the
// release go to the window, which hands them to the widget under the pointer, as the system's do.
TEST_F(SettingsUpdatesDownloadTest, CancelHeld150MsWhileTheProgressMovesCancelsTheDownload) {
  startDownload();
  pass(100ms);
  auto* cancel = find(u"self-update-cancel"_s);
  ASSERT_TRUE(cancel && shown(u"self-update-cancel"_s));
  QWindow* window = window_->windowHandle();
  ASSERT_NE(window, nullptr);
  const QPoint at = cancel->mapTo(window_.get(), cancel->rect().center());
  const QString before = progressText();
  QTest::mousePress(window, Qt::LeftButton, {}, at);
  pass(150ms);
  const QString during = progressText();
  QTest::mouseRelease(window, Qt::LeftButton, {}, at);
  foundation::testing::settleUi();
  ASSERT_NE(before, during) << "no progress arrived while the button was held: the test proves nothing";
  EXPECT_EQ(transport_->queuedReplies(), 0);
  expectCancelled();
}

// From the top of the screen the keyboard reaches Cancel with Tab while the progress moves, and Space on it
// cancels.
TEST_F(SettingsUpdatesDownloadTest, TabReachesCancelWhileTheProgressMovesAndSpaceCancels) {
  startDownload();
  QApplication::setActiveWindow(window_.get());
  window_->setFocus();
  const int focusable = int(window_->findChildren<QWidget*>().size());
  QWidget* reached = nullptr;
  for (int tabs = 0; tabs < focusable && !reached; ++tabs) {
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window_.get(), Qt::Key_Tab);
    pass(100ms);
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->objectName() == u"self-update-cancel"_s) reached = focus;
  }
  ASSERT_NE(reached, nullptr) << "Tab never reached Cancel; the focus ended on "
                              << (QApplication::focusWidget()
                                      ? QApplication::focusWidget()->objectName().toStdString()
                                      : std::string("nothing"));
  // The focus stays on Cancel while the download goes on.
  const QString before = progressText();
  pass(300ms);
  ASSERT_NE(progressText(), before)
      << "no progress arrived while Cancel had the focus: the test proves nothing";
  ASSERT_EQ(QApplication::focusWidget(), reached)
      << "a progress report took the focus away from Cancel, to "
      << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                      : std::string("nothing"));
  ASSERT_EQ(selfUpdate().kind, SelfUpdateStateKind::downloading) << "the download ended before Cancel";
  QTest::keyClick(reached, Qt::Key_Space);
  expectCancelled();
  // The next Space must not open the browser: the keyboard is back on the offer's "Update".
  QWidget* focus = QApplication::focusWidget();
  EXPECT_EQ(focus ? focus->objectName() : QString(), u"settings-updates-update"_s)
      << "after Cancel the keyboard is not on \"Update\"";
  transport_->enqueue(foundation::FakeReply::bytes(200, QByteArray(1024, 'x')));
  if (focus) QTest::keyClick(focus, Qt::Key_Space);
  pass(100ms);
  EXPECT_TRUE(opened_.isEmpty()) << "Space after Cancel opened the browser";
}

}  // namespace
}  // namespace halvoren
