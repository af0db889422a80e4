#ifndef _WIN32

#include "app/core/update/self_update/linux_app_image_installer.h"
#include "app/core/update/self_update/linux_self_update_driver.h"
#include "app/core/update/self_update/self_update_controller.h"
#include "foundation/async/fake_clock.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/ports/fake_install_files.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>

#include <cerrno>
#include <cstring>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace halvoren {
namespace {

using foundation::FakeReply;

// The ELF header of this very program: an AppImage for the processor the tests run on once it carries the mark.
QByteArray ownElfHeader() {
  QFile self(u"/proc/self/exe"_s);
  return self.open(QIODevice::ReadOnly) ? self.read(64) : QByteArray();
}

QByteArray appImageOf(const QByteArray& text) {
  QByteArray bytes = ownElfHeader();
  bytes.replace(8, 3, QByteArray("AI\x02", 3));
  return bytes + text;
}

const QByteArray kNewFile = appImageOf("Halvoren 2.0.0\n");
const QByteArray kOldFile = appImageOf("Halvoren 1.0.0\n");
constexpr qint64 kPid = 4242;

QString digestOf(const QByteArray& bytes) {
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// The name the verified kNewFile is staged under beside the AppImage.
const QString kStaged = LinuxAppImageInstaller::stagedName(digestOf(kNewFile));

unsigned modeOf(const QString& path) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return 0;
  return static_cast<unsigned>(info.st_mode) & 07777u;
}

QByteArray contentOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes, unsigned mode) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
  file.close();
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

class AppImageInstallerTest : public ::testing::Test {
 protected:
  AppImageInstallerTest() {
    appImage = dir.filePath(u"Halvoren.AppImage"_s);
    writeFile(appImage, kOldFile, 0644);
    transport = std::make_shared<foundation::FakeHttpTransport>(clock);
    foundation::BaseOptions base;
    base.baseUrl = u"https://cdn.example"_s;
    base.receiveTimeout = 15s;
    base.responseType = foundation::ResponseType::plain;
    cdn = std::make_shared<foundation::HttpClient>(base, transport);
    files = std::make_shared<foundation::FakeInstallFiles>();
    QDir(dir.path()).mkpath(u"mount/usr/lib"_s);
    mount = dir.filePath(u"mount"_s);
  }

  ReleaseChannelEntry release(const QString& sha256) const {
    return ReleaseChannelEntry{
        u"2.0.0"_s, QUrl(u"https://cdn.example/downloads/halvoren-2.0.0.AppImage"_s), sha256, {}, {}, {}};
  }
  std::shared_ptr<LinuxAppImageInstaller> installer(std::optional<QString> path,
                                                    qint64 maxBytes = ReleaseFileFetcher::kMaxReleaseBytes) {
    std::optional<RunningAppImage> image;
    if (path) image = RunningAppImage{*path, mount, dir.path()};
    return std::make_shared<LinuxAppImageInstaller>(
        std::make_shared<ReleaseFileFetcher>(cdn, maxBytes), std::move(image), files, [this] { ++exits; },
        kPid);
  }
  // One run of the AppImage driver to its end, with the states it published.
  SelfUpdateState update(const ReleaseChannelEntry& entry, std::optional<QString> path,
                         foundation::CancelToken cancel = {}) {
    return updateWith(installer(std::move(path)), entry, std::move(cancel));
  }
  SelfUpdateState updateWith(std::shared_ptr<LinuxAppImageInstaller> from, const ReleaseChannelEntry& entry,
                             foundation::CancelToken cancel = {}) {
    LinuxSelfUpdateDriver driver(std::move(from));
    return foundation::testing::runAsync(clock, [&]() -> QCoro::Task<SelfUpdateState> {
      co_return co_await driver.run(entry, cancel, [this](const SelfUpdateState& s) { published.append(s); });
    });
  }
  QStringList stagingFiles() const {
    return QDir(dir.path()).entryList({u".halvoren-update.*"_s}, QDir::Files | QDir::Hidden | QDir::System);
  }
  // The same, where their order (a digest's) does not matter.
  QSet<QString> stagingSet() const {
    const QStringList names = stagingFiles();
    return {names.begin(), names.end()};
  }

  QTemporaryDir dir;
  QString appImage;
  QString mount;  // APPDIR
  foundation::FakeClock clock;
  std::shared_ptr<foundation::FakeHttpTransport> transport;
  std::shared_ptr<foundation::HttpClient> cdn;
  std::shared_ptr<foundation::FakeInstallFiles> files;
  QList<SelfUpdateState> published;
  int exits = 0;
};

// Whatever the outcome, no staging file is left, only a verified release is staged, and the AppImage itself is
// never touched by an install.
TEST_F(AppImageInstallerTest, EachOutcomeEndsInItsStateAndLeavesNoStagingFile) {
  struct Case {
    const char* name;
    FakeReply reply;
    QString sha256;
    int refuseCreate = 0;
    bool refuseRename = false;
    SelfUpdateStateKind state;
    std::optional<SelfUpdateFailureKind> failure;
    QString errorHas;
  };
  const QString right = digestOf(kNewFile);
  const QByteArray sixty(60, 'x');
  const std::vector<Case> cases = {
      {"the verified release",
       FakeReply::bytes(200, kNewFile).withChunks(3, 100ms),
       right.toUpper(),
       0,
       false,
       SelfUpdateStateKind::readyToRelaunch,
       std::nullopt,
       {}},
      {"a digest that does not match",
       FakeReply::bytes(200, kNewFile),
       digestOf("another file"),
       0,
       false,
       SelfUpdateStateKind::failed,
       SelfUpdateFailureKind::checksumMismatch,
       {}},
      {"a folder that refuses new files",
       FakeReply::bytes(200, kNewFile),
       right,
       EACCES,
       false,
       SelfUpdateStateKind::failed,
       SelfUpdateFailureKind::notWritable,
       {}},
      {"a read-only file system",
       FakeReply::bytes(200, kNewFile),
       right,
       EROFS,
       false,
       SelfUpdateStateKind::failed,
       SelfUpdateFailureKind::notWritable,
       {}},
      {"a full disk",
       FakeReply::bytes(200, kNewFile),
       right,
       ENOSPC,
       false,
       SelfUpdateStateKind::failed,
       SelfUpdateFailureKind::diskFull,
       {}},
      {"a lost connection",
       FakeReply::fail(foundation::HttpErrorKind::connectionError, u"reset"_s),
       right,
       0,
       false,
       SelfUpdateStateKind::failed,
       SelfUpdateFailureKind::downloadFailed,
       {}},
      {"a server error",
       FakeReply::bytes(500, "oops"),
       right,
       0,
       false,
       SelfUpdateStateKind::failed,
       SelfUpdateFailureKind::downloadFailed,
       {}},
      {"a body shorter than its length",
       FakeReply::bytes(200, sixty).withHeader(u"Content-Length"_s, u"100"_s), digestOf(sixty), 0, false,
       SelfUpdateStateKind::failed, SelfUpdateFailureKind::downloadFailed,
       u"release file ended after 60 of 100 bytes"_s},
      {"a stalled download",
       FakeReply::bytes(200, kNewFile).withChunks(2, 20s),
       right,
       0,
       false,
       SelfUpdateStateKind::failed,
       SelfUpdateFailureKind::downloadFailed,
       {}},
      {"a refused rename", FakeReply::bytes(200, kNewFile), right, 0, true, SelfUpdateStateKind::failed,
       SelfUpdateFailureKind::installFailed, u"rename refused"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(appImage, kOldFile, 0644);
    files->refuseCreate = c.refuseCreate;
    files->refuseRename = c.refuseRename;
    if (c.refuseCreate == 0) transport->enqueue(c.reply);  // a refused staging file never downloads
    const SelfUpdateState end = update(release(c.sha256), appImage);
    EXPECT_EQ(end.kind, c.state);
    EXPECT_EQ(end.failure ? std::optional(end.failure->kind) : std::nullopt, c.failure);
    if (c.failure) {
      EXPECT_EQ(end.release, release(c.sha256)) << "a failure names the release it was installing";
      if (!c.errorHas.isEmpty()) {
        EXPECT_TRUE(end.failure->error.value_or(QString()).contains(c.errorHas))
            << end.failure->error.value_or(u"(none)"_s).toStdString();
      }
    }
    if (c.failure == SelfUpdateFailureKind::notWritable) {
      EXPECT_EQ(end.failure->detail, dir.path());
    }
    const bool staged = c.state == SelfUpdateStateKind::readyToRelaunch;
    EXPECT_EQ(stagingFiles(), staged ? QStringList{kStaged} : QStringList())
        << "only the verified release stays beside the AppImage, staged for Restart";
    if (staged) {
      EXPECT_EQ(contentOf(dir.filePath(kStaged)), kNewFile);
      EXPECT_EQ(modeOf(dir.filePath(kStaged)), 0755u) << "mode " << std::oct << modeOf(dir.filePath(kStaged));
      QFile::remove(dir.filePath(kStaged));
    }
    EXPECT_EQ(contentOf(appImage), kOldFile)
        << "an install put a release that has not come up in the AppImage's name";
    EXPECT_EQ(modeOf(appImage), 0644u) << "mode " << std::oct << modeOf(appImage);
    EXPECT_EQ(published.value(0), SelfUpdateState::downloading(0, -1)) << "the download shows at once";
    if (staged) {
      EXPECT_EQ(end.version, u"2.0.0"_s);
      EXPECT_EQ(published.last(), SelfUpdateState::downloading(kNewFile.size(), kNewFile.size()));
    }
    published.clear();
  }
  EXPECT_EQ(transport->queuedReplies(), 0);
  EXPECT_EQ(exits, 0);
  EXPECT_TRUE(files->started.isEmpty()) << "nothing downloaded is ever started by an install";
}

// A disk that fills in the middle of the download takes part of a chunk and tells no error: that is a full
// disk, said as one, and nothing of the download stays. The AppImage lies on a real file system of 64 KiB
// (a tmpfs mounted in a mount namespace of this process's own, which needs root: CI runs as root).
TEST_F(AppImageInstallerTest, ADiskThatFillsPartWayIsSaidToBeFull) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
  ASSERT_EQ(::unshare(CLONE_NEWNS), 0) << std::strerror(errno);
  ASSERT_EQ(::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0) << std::strerror(errno);
  const QString small = dir.filePath(u"small"_s);
  ASSERT_TRUE(QDir().mkpath(small));
  ASSERT_EQ(::mount("tmpfs", QFile::encodeName(small).constData(), "tmpfs", 0, "size=64k"), 0)
      << std::strerror(errno);
  const QString onSmall = QDir(small).filePath(u"Halvoren.AppImage"_s);
  writeFile(onSmall, kOldFile, 0755);
  // Chunks larger than a file's buffer go to the disk as they come: the one that crosses the end is cut.
  const QByteArray big = appImageOf(QByteArray(200 * 1024, 'x'));
  transport->enqueue(FakeReply::bytes(200, big).withChunks(4, 100ms));
  const SelfUpdateState end = update(release(digestOf(big)), onSmall);
  const QStringList left =
      QDir(small).entryList({u".halvoren-update.*"_s}, QDir::Files | QDir::Hidden | QDir::System);
  const QByteArray kept = contentOf(onSmall);
  ASSERT_EQ(::umount2(QFile::encodeName(small).constData(), MNT_DETACH), 0) << std::strerror(errno);
  ASSERT_TRUE(end.failure);
  EXPECT_EQ(end.failure->kind, SelfUpdateFailureKind::diskFull)
      << "a disk that filled part-way reads as another failure: "
      << end.failure->error.value_or(QString()).toStdString();
  EXPECT_TRUE(left.isEmpty()) << left.join(u", "_s).toStdString();
  EXPECT_EQ(kept, kOldFile);
}

// While it downloads, the file beside the AppImage is the owner's alone and not executable; a cancel removes
// it and leaves the AppImage as it was.
TEST_F(AppImageInstallerTest, ACancelledDownloadReturnsToIdleWithTheAppImageUntouched) {
  transport->enqueue(FakeReply::bytes(200, kNewFile).withChunks(4, 1s));
  auto driver = std::make_shared<LinuxSelfUpdateDriver>(installer(appImage));
  foundation::CancelToken cancel;
  foundation::SharedFuture<SelfUpdateState> run(driver->run(
      release(digestOf(kNewFile)), cancel, [this](const SelfUpdateState& s) { published.append(s); }));
  ASSERT_TRUE(foundation::testing::driveUntil(
      clock, [&] { return !published.isEmpty() && published.last().received > 0; }));
  const QString staging = dir.filePath(u".halvoren-update.4242.tmp"_s);
  EXPECT_EQ(stagingFiles(), QStringList{u".halvoren-update.4242.tmp"_s});
  EXPECT_EQ(modeOf(staging), 0600u) << "mode " << std::oct << modeOf(staging);
  cancel.cancel(u"the user cancelled"_s);
  ASSERT_TRUE(foundation::testing::driveUntil(clock, [&] { return run.isReady(); }));
  const SelfUpdateState end =
      foundation::testing::runAsync(clock, [&]() -> QCoro::Task<SelfUpdateState> { co_return co_await run; });
  EXPECT_EQ(end, SelfUpdateState::idle());
  EXPECT_TRUE(stagingFiles().isEmpty());
  EXPECT_EQ(contentOf(appImage), kOldFile);
  EXPECT_EQ(modeOf(appImage), 0644u);
}

TEST_F(AppImageInstallerTest, OnlyARunningAppImageFileCanBeReplaced) {
  QDir(dir.path()).mkdir(u"folder"_s);
  struct Case {
    const char* name;
    std::optional<QString> path;
  };
  const std::vector<Case> cases = {
      {"no AppImage", std::nullopt},
      {"a path that does not exist", dir.filePath(u"gone.AppImage"_s)},
      {"a folder", dir.filePath(u"folder"_s)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SelfUpdateState end = update(release(digestOf(kNewFile)), c.path);
    ASSERT_TRUE(end.failure);
    EXPECT_EQ(end.failure->kind, SelfUpdateFailureKind::unsupported);
    EXPECT_EQ(installer(c.path)->preflight(), InstallResult::of(InstallResultKind::unsupported));
  }
  EXPECT_TRUE(transport->requests().isEmpty()) << "nothing is downloaded without a file to replace";
}

// A link to the AppImage stays a link: the release is staged beside the file it points to, in its own folder.
TEST_F(AppImageInstallerTest, StagesBesideTheFileALinkPointsToAndSweepsStaleStagingFiles) {
  QTemporaryDir elsewhere;
  const QString link = elsewhere.filePath(u"halvoren"_s);
  ASSERT_TRUE(QFile::link(appImage, link));
  writeFile(dir.filePath(u".halvoren-update.77.tmp"_s), "stale", 0600);
  const QString keptTarget = elsewhere.filePath(u"kept"_s);
  writeFile(keptTarget, "not ours", 0600);
  ASSERT_TRUE(QFile::link(keptTarget, dir.filePath(u".halvoren-update.78.tmp"_s)));
  transport->enqueue(FakeReply::bytes(200, kNewFile));
  const SelfUpdateState end = update(release(digestOf(kNewFile)), link);
  EXPECT_EQ(end, SelfUpdateState::readyToRelaunch(u"2.0.0"_s));
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(contentOf(appImage), kOldFile);
  EXPECT_EQ(stagingSet(), (QSet<QString>{u".halvoren-update.78.tmp"_s, kStaged}))
      << "a link is never followed or removed";
  EXPECT_TRUE(QDir(elsewhere.path()).entryList(QDir::Hidden | QDir::Files).filter(u".halvoren"_s).isEmpty())
      << "the release was staged beside the link";
  EXPECT_EQ(contentOf(keptTarget), "not ours");
}

TEST_F(AppImageInstallerTest, PreflightTellsAFolderThatTakesNoFile) {
  EXPECT_EQ(installer(appImage)->preflight(), std::nullopt);
  EXPECT_TRUE(stagingFiles().isEmpty()) << "the probe is removed";
  files->refuseCreate = EACCES;
  InstallResult refused = InstallResult::of(InstallResultKind::notWritable);
  refused.path = dir.path();
  EXPECT_EQ(installer(appImage)->preflight(), refused);
}

// The new file starts once this process has ended, with the environment the AppImage runtime gave this one
// taken out (and whatever points into its mount, which ends with this process), from the folder the user
// started it in; then the application is asked to exit.
TEST_F(AppImageInstallerTest, RelaunchStartsTheAppImageAfterThisProcessWithoutTheOldMountAndExits) {
  const QByteArray lib = (mount + u"/usr/lib"_s).toUtf8();
  const QString linkToMount = dir.filePath(u"mount-link"_s);
  ASSERT_TRUE(QFile::link(mount, linkToMount));
  const struct {
    const char* name;
    QByteArray value;
    std::optional<QString> passed;  // none: not passed at all
  } variables[] = {
      {"LD_LIBRARY_PATH", lib + ":/opt/lib", u"/opt/lib"_s},
      {"QT_PLUGIN_PATH", mount.toUtf8() + "/usr/plugins", std::nullopt},
      {"HALVOREN_TEST_MOUNT_ITSELF", mount.toUtf8(), std::nullopt},
      {"HALVOREN_TEST_PATHS", "/usr/bin::" + mount.toUtf8() + "/usr/bin:/bin", u"/usr/bin:/bin"_s},
      {"HALVOREN_TEST_BESIDE_THE_MOUNT", mount.toUtf8() + "-other/lib", mount + u"-other/lib"_s},
      {"HALVOREN_KEPT_FOR_THE_NEW_PROCESS", "yes", u"yes"_s},
      {"HALVOREN_TEST_THROUGH_A_LINK", linkToMount.toUtf8() + "/usr/lib", std::nullopt},
      {"APPIMAGE", appImage.toUtf8(), std::nullopt},
      {"APPDIR", mount.toUtf8(), std::nullopt},
      {"ARGV0", "Halvoren.AppImage", std::nullopt},
      {"OWD", "/somewhere/else", std::nullopt},
      {"HALVOREN_UPDATE_PLACE", appImage.toUtf8(), std::nullopt},
      {"HALVOREN_UPDATE_NOTICE", "12", std::nullopt},
  };
  for (const auto& v : variables) qputenv(v.name, v.value);
  EXPECT_TRUE(installer(appImage)->relaunch());
  for (const auto& v : variables) qunsetenv(v.name);
  ASSERT_EQ(files->started.size(), 1);
  const auto& start = files->started.front();
  EXPECT_EQ(start.program, u"/bin/sh"_s);
  ASSERT_EQ(start.arguments.size(), 7);
  EXPECT_EQ(start.arguments[2], appImage) << "the path goes as an argument, never into the script's text";
  EXPECT_EQ(start.arguments[3], QString::number(kPid));
  EXPECT_EQ(start.arguments[4], QString()) << "nothing was staged, so the AppImage itself starts again";
  EXPECT_FALSE(start.arguments[1].contains(appImage));
  for (const auto& v : variables) {
    SCOPED_TRACE(v.name);
    const QString name = QString::fromLatin1(v.name);
    EXPECT_EQ(start.environment.contains(name), v.passed.has_value())
        << start.environment.value(name).toStdString();
    if (v.passed) {
      EXPECT_EQ(start.environment.value(name), *v.passed);
    }
  }
  EXPECT_EQ(start.workingDirectory, dir.path())
      << "the folder the runtime was started in, as it told at start";
  EXPECT_EQ(exits, 1);

  files->startResult = false;
  EXPECT_FALSE(installer(appImage)->relaunch());
  EXPECT_FALSE(installer(std::nullopt)->relaunch());
  EXPECT_EQ(exits, 1) << "the application stays when nothing was started";

  // The desktop's handle of the notice goes to the starter, for the client it starts; only a notification's id.
  files->startResult = true;
  files->started.clear();
  EXPECT_TRUE(installer(appImage)->relaunch(u"417"_s));
  EXPECT_TRUE(installer(appImage)->relaunch(u"$(touch x)"_s));
  ASSERT_EQ(files->started.size(), 2);
  EXPECT_EQ(files->started[0].arguments.value(6), u"417"_s) << "the notice's handle was not handed on";
  EXPECT_EQ(files->started[1].arguments.value(6), QString()) << "a handle that is no id was handed on";
}

// A release is installed only when it is an AppImage for this processor: anything else (a script, an HTML
// page published with its digest, a program for another machine) leaves the old file as it was.
TEST_F(AppImageInstallerTest, OnlyAnAppImageForThisProcessorIsInstalled) {
  QByteArray plainElf = ownElfHeader() + "Halvoren 2.0.0\n";
  QByteArray otherMachine = kNewFile;
  otherMachine[18] = static_cast<char>(otherMachine[18] == '\xb7' ? 0x3e : 0xb7);  // aarch64 or x86-64
  const struct {
    const char* name;
    QByteArray bytes;
    std::optional<QString> refusal;
    SelfUpdateFailureKind kind = SelfUpdateFailureKind::notAnAppImage;
  } cases[] = {
      {"a shell script", "#!/bin/sh\necho 'Halvoren 2.0.0'\n", u"not an AppImage"_s},
      {"an HTML page", "<!doctype html><title>Downloads</title>", u"not an AppImage"_s},
      {"an ELF program without the mark", plainElf, u"not an AppImage"_s},
      {"an AppImage for another processor", otherMachine, u"another kind of processor"_s,
       SelfUpdateFailureKind::otherProcessor},
      {"an AppImage for this processor", kNewFile, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(appImage, kOldFile, 0755);
    transport->enqueue(FakeReply::bytes(200, c.bytes));
    const SelfUpdateState end = update(release(digestOf(c.bytes)), appImage);
    if (c.refusal) {
      ASSERT_TRUE(end.failure);
      EXPECT_EQ(end.failure->kind, c.kind) << "a refused release is not said as such";
      EXPECT_TRUE(end.failure->error.value_or(QString()).contains(*c.refusal))
          << end.failure->error.value_or(u"(none)"_s).toStdString();
      EXPECT_EQ(contentOf(appImage), kOldFile);
      EXPECT_TRUE(stagingFiles().isEmpty()) << stagingFiles().join(u", "_s).toStdString();
    } else {
      EXPECT_EQ(end, SelfUpdateState::readyToRelaunch(u"2.0.0"_s));
      EXPECT_EQ(contentOf(dir.filePath(kStaged)), c.bytes);
    }
  }
}

// The new file's bytes reach the disk before it takes its staged name, and the folder's new entry after: a
// power cut finds the whole release staged or none; the AppImage itself is not touched.
TEST_F(AppImageInstallerTest, TheNewFileIsOnDiskBeforeItsRenameAndTheFolderAfter) {
  transport->enqueue(FakeReply::bytes(200, kNewFile));
  ASSERT_EQ(update(release(digestOf(kNewFile)), appImage), SelfUpdateState::readyToRelaunch(u"2.0.0"_s));
  const QString staging = u".halvoren-update.4242.tmp"_s;
  EXPECT_EQ(files->steps, (QStringList{u"sync "_s + staging, u"rename "_s + staging + u" "_s + kStaged,
                                       u"sync "_s + QFileInfo(dir.path()).fileName()}));
}

// The release that came up moves itself into the AppImage's place in one rename; a kill may come between any
// two steps of the install and of that move: after each, the AppImage's name holds a whole program, the old
// one or the new one, and no step needs a hard link or a copy (a FAT or exFAT stick has no links).
TEST_F(AppImageInstallerTest, TheAppImagesNameHoldsAWholeProgramAfterEveryStep) {
  for (const bool hardLinks : {true, false}) {
    SCOPED_TRACE(hardLinks ? "hard links" : "no hard links (a FAT or exFAT stick)");
    writeFile(appImage, kOldFile, 0755);
    files->refuseLink = !hardLinks;
    files->steps.clear();
    QStringList broken;
    files->afterStep = [&](const QString& step) {
      const QByteArray now = contentOf(appImage);
      if (now != kOldFile && now != kNewFile)
        broken.append(step + (QFileInfo::exists(appImage) ? u": a partial file"_s : u": no file at all"_s));
    };
    transport->enqueue(FakeReply::bytes(200, kNewFile));
    ASSERT_EQ(update(release(digestOf(kNewFile)), appImage), SelfUpdateState::readyToRelaunch(u"2.0.0"_s));
    EXPECT_EQ(contentOf(appImage), kOldFile) << "the install itself replaced the AppImage";
    // The staged release, started with its place, has shown its first screen.
    LinuxAppImageInstaller started(nullptr, RunningAppImage{dir.filePath(kStaged), mount, dir.path()}, files,
                                   {}, kPid + 1);
    EXPECT_FALSE(started.settleStart(appImage));
    files->afterStep = nullptr;
    EXPECT_TRUE(broken.isEmpty()) << "a kill after these steps leaves the AppImage's name without a program: "
                                  << broken.join(u"; "_s).toStdString();
    EXPECT_FALSE(files->steps.join(u" "_s).contains(u"link "_s) ||
                 files->steps.join(u" "_s).contains(u"copy "_s))
        << files->steps.join(u", "_s).toStdString();
    EXPECT_EQ(files->steps.value(files->steps.size() - 2), u"rename "_s + kStaged + u" Halvoren.AppImage"_s);
    EXPECT_EQ(contentOf(appImage), kNewFile) << "the release that came up did not take the AppImage's name";
    EXPECT_EQ(modeOf(appImage), 0755u);
    EXPECT_TRUE(stagingFiles().isEmpty()) << stagingFiles().join(u", "_s).toStdString();
  }
}

// A cancel that comes while the verified release is written through to the disk (the download has ended)
// still leaves the AppImage as it was and nothing beside it.
TEST_F(AppImageInstallerTest, ACancelDuringTheReleasesSyncReplacesNothing) {
  foundation::CancelToken cancel;
  files->afterStep = [&](const QString& step) {
    if (step == u"sync .halvoren-update.4242.tmp"_s) cancel.cancel(u"the user cancelled"_s);
  };
  transport->enqueue(FakeReply::bytes(200, kNewFile));
  const SelfUpdateState end = update(release(digestOf(kNewFile)), appImage, cancel);
  files->afterStep = nullptr;
  EXPECT_EQ(end, SelfUpdateState::idle()) << "the cancel after the download was not honoured";
  EXPECT_EQ(contentOf(appImage), kOldFile);
  EXPECT_TRUE(stagingFiles().isEmpty()) << stagingFiles().join(u", "_s).toStdString();
  EXPECT_FALSE(files->steps.join(u" "_s).contains(u"rename"_s)) << files->steps.join(u", "_s).toStdString();
}

// Restart starts the staged release and tells the starter where it lies; a start that could not be set going
// leaves the AppImage as it was and the staged release for another Restart, so the member keeps the client.
TEST_F(AppImageInstallerTest, AStartThatFailsLeavesTheAppImageAndTheStagedRelease) {
  files->startResult = true;
  auto started = installer(appImage);
  transport->enqueue(FakeReply::bytes(200, kNewFile));
  ASSERT_EQ(updateWith(started, release(digestOf(kNewFile))), SelfUpdateState::readyToRelaunch(u"2.0.0"_s));
  ASSERT_TRUE(started->relaunch());
  EXPECT_EQ(files->started.value(0).arguments.value(2), appImage) << "the starter is not given the AppImage";
  EXPECT_EQ(files->started.value(0).arguments.value(4), dir.filePath(kStaged))
      << "the starter is not told where the staged release lies";
  EXPECT_EQ(contentOf(appImage), kOldFile);
  EXPECT_EQ(exits, 1);

  files->startResult = false;
  EXPECT_FALSE(started->relaunch());
  EXPECT_EQ(contentOf(appImage), kOldFile);
  EXPECT_EQ(stagingFiles(), QStringList{kStaged}) << "the staged release went with a start that failed";
  EXPECT_EQ(exits, 1) << "the application stays when nothing was started";
}

// A limit holds on the release whether the host declares its size or only streams: the download fails and
// nothing of it stays on the disk.
TEST_F(AppImageInstallerTest, AReleaseOverTheLimitFailsAndLeavesNoFile) {
  const QByteArray big = appImageOf(QByteArray(5000, 'x'));
  const struct {
    const char* name;
    FakeReply reply;
  } cases[] = {
      {"a declared size over the limit",
       FakeReply::bytes(200, big).withHeader(u"Content-Length"_s, QString::number(big.size()))},
      {"a streamed body that passes it", FakeReply::bytes(200, big).withChunks(10, 100ms)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    transport->enqueue(c.reply);
    const SelfUpdateState end = updateWith(installer(appImage, 1000), release(digestOf(big)));
    ASSERT_TRUE(end.failure);
    EXPECT_EQ(end.failure->kind, SelfUpdateFailureKind::tooLarge)
        << "a release over the limit reads as another failure (the same file would pass it again)";
    EXPECT_TRUE(end.failure->error.value_or(QString()).contains(u"larger than the limit of 1000 bytes"_s))
        << end.failure->error.value_or(u"(none)"_s).toStdString();
    EXPECT_TRUE(stagingFiles().isEmpty()) << stagingFiles().join(u", "_s).toStdString();
    EXPECT_EQ(contentOf(appImage), kOldFile);
  }
}

// A cancel that comes as the last bytes land still wins: nothing is replaced.
TEST_F(AppImageInstallerTest, ACancelAsTheDownloadEndsReplacesNothing) {
  transport->enqueue(FakeReply::bytes(200, kNewFile).withChunks(2, 100ms));
  foundation::CancelToken cancel;
  LinuxSelfUpdateDriver driver(installer(appImage));
  const SelfUpdateState end = foundation::testing::runAsync(clock, [&]() -> QCoro::Task<SelfUpdateState> {
    co_return co_await driver.run(release(digestOf(kNewFile)), cancel, [&](const SelfUpdateState& s) {
      if (s.received == kNewFile.size()) cancel.cancel(u"the user cancelled"_s);
    });
  });
  EXPECT_EQ(end, SelfUpdateState::idle());
  EXPECT_EQ(contentOf(appImage), kOldFile);
  EXPECT_TRUE(stagingFiles().isEmpty()) << stagingFiles().join(u", "_s).toStdString();
}

// What a killed run left beside the AppImage (a download, an old file an earlier version kept) goes at the
// next start; a staged release and the notes of one that did not come up wait for the manifest; links and
// other names are left alone.
TEST_F(AppImageInstallerTest, TheStartSweepsWhatAKilledRunLeft) {
  writeFile(dir.filePath(u".halvoren-update.77.tmp"_s), "killed download", 0600);
  writeFile(dir.filePath(u".halvoren-update.4242.tmp"_s), "this pid, an earlier process", 0600);
  writeFile(dir.filePath(u".halvoren-update.76.old"_s), kOldFile, 0755);
  writeFile(dir.filePath(kStaged), kNewFile, 0755);
  writeFile(dir.filePath(u"notes.tmp"_s), "the member's", 0600);
  QTemporaryDir elsewhere;
  const QString keptTarget = elsewhere.filePath(u"kept"_s);
  writeFile(keptTarget, "not ours", 0600);
  ASSERT_TRUE(QFile::link(keptTarget, dir.filePath(u".halvoren-update.78.tmp"_s)));
  installer(appImage)->sweepLeftovers();
  EXPECT_EQ(stagingSet(), (QSet<QString>{u".halvoren-update.78.tmp"_s, kStaged}));
  EXPECT_TRUE(QFile::exists(dir.filePath(u"notes.tmp"_s)));
  EXPECT_EQ(contentOf(keptTarget), "not ours");
  EXPECT_EQ(contentOf(appImage), kOldFile);
  installer(std::nullopt)->sweepLeftovers();  // no AppImage: nothing to look at
}

// A quit instead of Restart leaves the staged release: the next start offers it again (Restart, no download)
// while the manifest names it, and removes it once the manifest names another release or none; the note of a
// release that did not come up keeps that release from being offered again, the same way.
TEST_F(AppImageInstallerTest, WhatAnEarlierRunStagedIsOfferedWhileTheManifestNamesIt) {
  using Found = LinuxAppImageInstaller::CarriedOver;
  const QString other = digestOf("another release");
  const QString failedNote = u".halvoren-update.%1.refused"_s.arg(other);
  const struct {
    const char* name;
    std::optional<ReleaseChannelEntry> named;
    Found found;
    QStringList left;
  } cases[] = {
      {"the manifest names the staged release", release(digestOf(kNewFile)), {true, false}, {kStaged}},
      {"the manifest names it in capitals", release(digestOf(kNewFile).toUpper()), {true, false}, {kStaged}},
      {"the manifest names the release that did not come up", release(other), {false, true}, {failedNote}},
      {"the manifest names another release", release(digestOf("a third")), {}, {}},
      {"the manifest names no newer release", std::nullopt, {}, {}},
      {"a digest that is no digest", release(u"../../Halvoren.AppImage"_s), {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(dir.filePath(kStaged), kNewFile, 0755);
    writeFile(dir.filePath(failedNote), {}, 0600);
    auto next = installer(appImage);
    EXPECT_EQ(next->carryOver(c.named), c.found);
    QStringList left = stagingFiles();
    left.sort();
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(contentOf(appImage), kOldFile);
    if (c.found.staged) {
      ASSERT_TRUE(next->relaunch());
      EXPECT_EQ(files->started.last().arguments.value(4), dir.filePath(kStaged))
          << "Restart does not start the release staged by the earlier run";
    }
    for (const QString& name : stagingFiles()) QFile::remove(dir.filePath(name));
  }
}

// Once its first screen has shown, a staged release started with its place moves itself over that AppImage,
// and only over an AppImage file beside it, never over a link; the client that holds the name and reads a note that a
// release did not come up tells it, once.
TEST_F(AppImageInstallerTest, TheReleaseThatCameUpTakesOnlyTheAppImageBesideIt) {
  QTemporaryDir elsewhere;
  const QString link = elsewhere.filePath(u"halvoren"_s);
  ASSERT_TRUE(QFile::link(appImage, link));
  const QString foreign = elsewhere.filePath(u"Other.AppImage"_s);
  const QString notAnAppImage = dir.filePath(u"notes.txt"_s);
  const struct {
    const char* name;
    QString running;
    std::optional<QString> place;
    bool moves;
  } cases[] = {
      {"the AppImage", dir.filePath(kStaged), appImage, true},
      {"a link to it (the starter gives the file it resolves to)", dir.filePath(kStaged), link, false},
      {"an AppImage in another folder", dir.filePath(kStaged), foreign, false},
      {"a file beside it that is no AppImage", dir.filePath(kStaged), notAnAppImage, false},
      {"no place: a start of the staged file by hand", dir.filePath(kStaged), std::nullopt, false},
      {"a client that does not run from a staged release", appImage, dir.filePath(kStaged), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(appImage, kOldFile, 0755);
    writeFile(dir.filePath(kStaged), kNewFile, 0755);
    writeFile(foreign, kOldFile, 0755);
    writeFile(notAnAppImage, "the member's", 0644);
    LinuxAppImageInstaller started(nullptr, RunningAppImage{c.running, mount, dir.path()}, files, {}, kPid);
    EXPECT_FALSE(started.settleStart(c.place));
    EXPECT_EQ(contentOf(appImage), c.moves ? kNewFile : kOldFile);
    EXPECT_EQ(QFile::exists(dir.filePath(kStaged)), !c.moves);
    EXPECT_TRUE(QFileInfo(link).isSymLink()) << "the link became a file";
    EXPECT_EQ(contentOf(foreign), kOldFile) << "a file in another folder was replaced";
    EXPECT_EQ(contentOf(notAnAppImage), "the member's");
  }

  const QString note = u".halvoren-update.%1.failed"_s.arg(digestOf(kNewFile));
  writeFile(dir.filePath(note), {}, 0600);
  QFile::remove(dir.filePath(kStaged));
  EXPECT_TRUE(installer(appImage)->settleStart(std::nullopt)) << "the note was not read";
  EXPECT_FALSE(installer(appImage)->settleStart(std::nullopt)) << "the note was told twice";
  EXPECT_EQ(stagingFiles(), QStringList{u".halvoren-update.%1.refused"_s.arg(digestOf(kNewFile))})
      << "the note goes before the manifest says whether it still names that release";
}

}  // namespace
}  // namespace halvoren

#endif
