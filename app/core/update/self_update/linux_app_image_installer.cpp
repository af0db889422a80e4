#include "app/core/update/self_update/linux_app_image_installer.h"

#include "app/core/config/app_image_path.h"
#include "app/core/update/self_update/abandoned_trial.h"
#include "foundation/async/debug_print.h"
#include "foundation/async/error.h"
#include "foundation/async/worker_pool.h"
#include "foundation/http/http_exception.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <functional>

namespace halvoren {

namespace {

const QString kStagingPrefix = QStringLiteral(".halvoren-update.");
const QString kStagingSuffix = QStringLiteral(".tmp");
// What an update before the staged release kept of the file it replaced; only swept now.
const QString kKeptSuffix = QStringLiteral(".old");
// A verified release waiting beside the AppImage to be started, named after its digest.
const QString kStagedSuffix = QStringLiteral(".new");
// A note (empty, named after the release's digest) that the staged release did not come up: ".failed" until a
// client has told the member, ".refused" after.
const QString kFailedSuffix = QStringLiteral(".failed");
const QString kRefusedSuffix = QStringLiteral(".refused");
// The starter's record of the staged release it tries (see abandoned_trial.h).
const QString kTrialSuffix = QStringLiteral(".trial");
const char* const kPlaceVariable = kStagedReleasePlaceVariable;
// The desktop's handle of the notice that the new version is starting, for whichever client the starter starts.
const char* const kNoticeVariable = "HALVOREN_UPDATE_NOTICE";
// The variables the AppImage runtime sets for the process it starts (the new file's runtime sets its own), and
// the starter's own.
const char* const kRuntimeVariables[] = {
    "APPIMAGE", "APPDIR", "OWD", "ARGV0", kPlaceVariable, kNoticeVariable,
};
// Started as `sh -c <this> <the AppImage> <this process's id> <the staged release, or nothing> <time limit in
// tenths of a second> <the desktop's handle of the notice that the new version is starting, or nothing>`;
// every client it starts is given that handle. Whatever ends when, the AppImage's name holds the client that
// ran until now, or a release that has shown its first screen here: the staged release starts from its own
// file once this process has ended (at most 30 s later, so that it finds the single-instance claim free
// instead of handing itself over to the client that is quitting), told in HALVOREN_UPDATE_PLACE where the
// AppImage is; once its first
// screen has shown it moves itself over the AppImage in one rename, and that its staged name is gone is how
// this script knows it came up. It starts as a child, never through `exec`, which ends a non-interactive shell
// when the kernel refuses the file. A release that ends first (at once, refused, crashed) or has not come up
// within the time limit (then it is ended) leaves a note that it did not come up and its file is removed; the
// AppImage, never touched, starts instead, so that the member always keeps a client. A hang-up or TERM (the
// session ending) ends a release that has not come up and keeps its staged file, offered again at the next
// start. The release's process writes its own and the starter's ids and start times beside the staged file
// (whole, through a ".tmp" file) before it runs the release, so that no release runs without that record; after
// a SIGKILL of the starter, which no script can answer, the next start of the AppImage ends by it the release
// left behind (endAbandonedTrials). The paths are the script's arguments, never part of its text.
const QString kStartAfterExit = QStringLiteral(
    "[ -z \"$4\" ] || { HALVOREN_UPDATE_NOTICE=\"$4\"; export HALVOREN_UPDATE_NOTICE; }; "
    "i=0; while kill -0 \"$1\" 2>/dev/null && [ \"$i\" -lt 300 ]; do sleep 0.1; i=$((i+1)); done; "
    "{ [ -n \"$2\" ] && [ -f \"$2\" ]; } || exec \"$0\"; "
    "r=\"${2%.new}.trial\"; "
    "t() { v=; read -r s < \"/proc/$1/stat\" || return 1; s=${s##*\") \"}; set -- $s; v=${20}; }; "
    "{ read -r m s < /proc/self/stat; t self; w=$v; t \"$$\"; "
    "printf '%s %s %s %s\\n' \"$$\" \"$v\" \"$m\" \"$w\" > \"$r.tmp\" && mv -f -- \"$r.tmp\" \"$r\"; "
    "HALVOREN_UPDATE_PLACE=\"$0\"; export HALVOREN_UPDATE_PLACE; exec \"$2\"; } & c=$!; "
    "trap '[ -f \"$2\" ] && kill \"$c\" 2>/dev/null; rm -f -- \"$r\"; exit 0' HUP INT TERM; "
    "i=0; while [ -f \"$2\" ] && kill -0 \"$c\" 2>/dev/null && [ \"$i\" -lt \"$3\" ]; do sleep 0.1; "
    "i=$((i+1)); "
    "done; "
    "[ -f \"$2\" ] || { rm -f -- \"$r\"; exit 0; }; "
    "kill \"$c\" 2>/dev/null; "
    "i=0; while kill -0 \"$c\" 2>/dev/null && [ \"$i\" -lt 50 ]; do sleep 0.1; i=$((i+1)); done; "
    "kill -9 \"$c\" 2>/dev/null; "
    "rm -f -- \"$r\"; "
    "if [ -f \"$2\" ]; then : > \"${2%.new}.failed\"; rm -f -- \"$2\"; fi; "
    "exec \"$0\"");

// Whether `digest` is a SHA-256 digest in lower-case hex: only such a value becomes part of a file's name.
bool isDigest(const QString& digest) {
  static const QRegularExpression shape(QStringLiteral("^[0-9a-f]{64}$"));
  return shape.match(digest).hasMatch();
}

// A notice's handle passes between clients only as a desktop notification's id: a number.
bool isNoticeHandle(const QString& handle) {
  static const QRegularExpression shape(QStringLiteral("^[0-9]{1,10}$"));
  return shape.match(handle).hasMatch();
}

bool refusesWriting(int systemError) {
  return systemError == 0 || systemError == EPERM || systemError == EACCES || systemError == EROFS;
}

// The ELF class, byte order and machine of a file's first bytes; empty when they are not an ELF header.
QByteArray elfKind(const QByteArray& head) {
  if (head.size() < 20 || !head.startsWith("\177ELF")) return {};
  return head.mid(4, 2) + head.mid(18, 2);
}

QByteArray headOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.read(64) : QByteArray();
}

// Why the file at `path` cannot take the running AppImage's place (an HTML page published with its digest, a
// script, a program for another processor); none when it can.
std::optional<InstallResult> refusalOfRelease(const QString& path) {
  const QByteArray head = headOf(path);
  InstallResult refused;
  if (!hasAppImageMark(head)) {
    refused = InstallResult::of(InstallResultKind::notAnAppImage);
    refused.error = QStringLiteral("the release file is not an AppImage");
    return refused;
  }
  static const QByteArray own = elfKind(headOf(QStringLiteral("/proc/self/exe")));
  if (!own.isEmpty() && elfKind(head) != own) {
    refused = InstallResult::of(InstallResultKind::otherProcessor);
    refused.error = QStringLiteral("the release file is an AppImage for another kind of processor");
    return refused;
  }
  return std::nullopt;
}

bool isCancellation(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const foundation::HttpException& e) {
    return e.kind() == foundation::HttpErrorKind::cancel;
  } catch (...) {
    return false;
  }
}

bool isOverTheLimit(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const ReleaseTooLargeError&) {
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

struct LinuxAppImageInstaller::Shared {
  std::shared_ptr<ReleaseFileFetcher> fetcher;
  std::optional<RunningAppImage> appImage;
  std::shared_ptr<foundation::InstallFiles> files;
  ExitApplication exitApplication;
  qint64 processId = 0;
  std::shared_ptr<foundation::WorkerPool> disk;
  std::chrono::milliseconds startLimit{0};
  std::optional<foundation::SharedFuture<InstallResult>> inFlight;
  // The verified release staged beside the AppImage (by this run's install, or found from an earlier run's for
  // the release the manifest names), until Restart starts it.
  std::optional<QString> staged;

  QString stagingName() const { return kStagingPrefix + QString::number(processId) + kStagingSuffix; }
  std::optional<Target> resolveTarget() const;
  // Removes the files named `.halvoren-update.*<suffix>` for each of `suffixes` in `directory`, except
  // `spared`; links and other users' files stay.
  void sweep(const QString& directory, const QStringList& suffixes, const QStringList& spared) const;
  // Moves the staged release this process runs from over the AppImage at `place`; nothing when this process
  // does not run from a staged release or `place` is no AppImage beside it.
  void takePlace(const Target& running, const QString& place);
};

QString LinuxAppImageInstaller::stagedName(const QString& digest) {
  // Not through the names above: a test's own constants may be made before them.
  return QStringLiteral(".halvoren-update.") + digest + QStringLiteral(".new");
}

LinuxAppImageInstaller::LinuxAppImageInstaller(std::shared_ptr<ReleaseFileFetcher> fetcher,
                                               std::optional<RunningAppImage> appImage,
                                               std::shared_ptr<foundation::InstallFiles> files,
                                               ExitApplication exitApplication, qint64 processId,
                                               std::shared_ptr<foundation::WorkerPool> disk,
                                               std::chrono::milliseconds startLimit)
    : shared_(std::make_shared<Shared>()) {
  shared_->disk = std::move(disk);
  shared_->startLimit = startLimit;
  shared_->fetcher = std::move(fetcher);
  shared_->appImage = std::move(appImage);
  shared_->files = std::move(files);
  shared_->exitApplication = std::move(exitApplication);
  shared_->processId = processId;
}

QString LinuxAppImageInstaller::stagingName() const { return shared_->stagingName(); }

QString LinuxAppImageInstaller::probeName() const {
  return kStagingPrefix + QString::number(shared_->processId) + QStringLiteral(".probe") + kStagingSuffix;
}

std::optional<QString> LinuxAppImageInstaller::stagedRelease() const { return shared_->staged; }

std::optional<LinuxAppImageInstaller::Target> LinuxAppImageInstaller::Shared::resolveTarget() const {
  if (!appImage) return std::nullopt;
  const QFileInfo given(appImage->file);
  if (!given.exists() || !given.isFile()) return std::nullopt;
  const QString resolved = given.canonicalFilePath();
  if (resolved.isEmpty()) return std::nullopt;
  const QFileInfo target(resolved);
  if (!target.isFile()) return std::nullopt;
  return Target{resolved, target.absolutePath()};
}

void LinuxAppImageInstaller::Shared::sweep(const QString& directory, const QStringList& suffixes,
                                           const QStringList& spared) const {
  const QDir dir(directory);
  QStringList patterns;
  for (const QString& suffix : suffixes) patterns.append(kStagingPrefix + QLatin1Char('*') + suffix);
  const QStringList names =
      dir.entryList(patterns, QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::System);
  for (const QString& name : names) {
    if (spared.contains(name)) continue;
    QFile::remove(dir.filePath(name));  // a file another user left, or one already gone, stays as it is
  }
}

void LinuxAppImageInstaller::Shared::takePlace(const Target& running, const QString& place) {
  const QString runningName = QFileInfo(running.file).fileName();
  if (!runningName.startsWith(kStagingPrefix) || !runningName.endsWith(kStagedSuffix)) return;
  // Only the AppImage file beside the staged file, which the starter gives with its links resolved: never a
  // link (which the move would turn into a file), and one rename in one folder.
  if (QFileInfo(place).isSymLink()) return;
  const QString resolved = QFileInfo(place).canonicalFilePath();
  if (resolved.isEmpty() || resolved == running.file) return;
  const QFileInfo target(resolved);
  if (!target.isFile() || target.absolutePath() != running.directory ||
      target.fileName().startsWith(kStagingPrefix) || !isAppImageFile(resolved))
    return;
  files->renameOver(running.file, resolved);
  files->syncToDisk(running.directory);
  // Come up: the starter's record of this trial is no longer one of a release to end.
  QFile::remove(QDir(running.directory).filePath(runningName.chopped(kStagedSuffix.size()) + kTrialSuffix));
  appImage->file = resolved;
}

namespace {

// What makes a verified download ready to be started in the AppImage's place: a release of this processor
// with the AppImage's mode and executable, its bytes on the disk. Why it cannot be, none when it is.
std::optional<InstallResult> prepareRelease(foundation::InstallFiles& files, const QString& staging,
                                            const QString& appImage) {
  if (std::optional<InstallResult> refusal = refusalOfRelease(staging)) return refusal;
  const std::optional<unsigned> mode = files.permissions(appImage);
  if (!mode) throw foundation::InstallFilesError(QStringLiteral("cannot read the mode of ") + appImage);
  files.setPermissions(staging, (*mode & 0777u) | 0111u);
  files.syncToDisk(staging);
  return std::nullopt;
}

using DiskStep = std::function<std::optional<InstallResult>()>;

// Runs `step` on the disk worker (on this thread when there is none) and resumes here with how it failed
// (a step that throws failed the install), none when it did not.
QCoro::Task<std::optional<InstallResult>> onDisk(std::shared_ptr<foundation::WorkerPool> disk,
                                                 DiskStep step) {
  DiskStep guarded = [step = std::move(step)]() -> std::optional<InstallResult> {
    try {
      return step();
    } catch (...) {
      InstallResult failed = InstallResult::of(InstallResultKind::failed);
      failed.error = foundation::describeException(std::current_exception());
      return failed;
    }
  };
  if (!disk) co_return guarded();
  co_return co_await disk->run<std::optional<InstallResult>>(guarded);
}

}  // namespace

void LinuxAppImageInstaller::sweepLeftovers() {
  const std::optional<Target> target = shared_->resolveTarget();
  if (!target || shared_->inFlight) return;
  shared_->sweep(target->directory, {kStagingSuffix, kKeptSuffix}, {});
}

bool LinuxAppImageInstaller::settleStart(const std::optional<QString>& place) {
  std::optional<Target> target = shared_->resolveTarget();
  if (!target || shared_->inFlight) return false;
  if (place) {
    try {
      shared_->takePlace(*target, *place);
    } catch (...) {
      // The staged file keeps its name: the starter takes this release for one that did not come up and
      // gives the member the client that holds the AppImage's name.
      foundation::debugPrint(
          QStringLiteral("[SelfUpdate] the new version could not take the AppImage's place: ") +
          foundation::describeException(std::current_exception()));
    }
    target = shared_->resolveTarget();
    if (!target) return false;
  }
  sweepLeftovers();
  bool didNotStart = false;
  const QDir dir(target->directory);
  const QStringList notes = dir.entryList({kStagingPrefix + QLatin1Char('*') + kFailedSuffix},
                                          QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::System);
  for (const QString& note : notes) {
    const QString said = note.chopped(kFailedSuffix.size()) + kRefusedSuffix;
    QFile::remove(dir.filePath(said));
    if (QFile::rename(dir.filePath(note), dir.filePath(said))) didNotStart = true;
  }
  return didNotStart;
}

LinuxAppImageInstaller::CarriedOver LinuxAppImageInstaller::carryOver(
    const std::optional<ReleaseChannelEntry>& named) {
  CarriedOver found;
  const std::optional<Target> target = shared_->resolveTarget();
  if (!target || shared_->inFlight) return found;
  const QString digest = named ? named->sha256.toLower() : QString();
  const bool valid = named && isDigest(digest);
  QStringList spared;
  if (valid)
    spared = {stagedName(digest), kStagingPrefix + digest + kFailedSuffix,
              kStagingPrefix + digest + kRefusedSuffix};
  shared_->sweep(target->directory, {kStagedSuffix, kFailedSuffix, kRefusedSuffix}, spared);
  shared_->staged.reset();
  if (!valid) return found;
  const QDir dir(target->directory);
  const QFileInfo staged(dir.filePath(stagedName(digest)));
  if (staged.isFile() && !staged.isSymLink()) {
    shared_->staged = staged.filePath();
    found.staged = true;
  }
  found.didNotStart =
      QFileInfo::exists(dir.filePath(spared[1])) || QFileInfo::exists(dir.filePath(spared[2]));
  return found;
}

std::optional<InstallResult> LinuxAppImageInstaller::preflight() {
  const std::optional<Target> target = shared_->resolveTarget();
  if (!target) return InstallResult::of(InstallResultKind::unsupported);
  const QString probe = QDir(target->directory).filePath(probeName());
  foundation::InstallFiles::Created created = shared_->files->createPrivate(probe);
  if (!created.file || !QFile::remove(probe)) {
    InstallResult refused = InstallResult::of(InstallResultKind::notWritable);
    refused.path = target->directory;
    return refused;
  }
  return std::nullopt;
}

QCoro::Task<InstallResult> LinuxAppImageInstaller::install(ReleaseChannelEntry release,
                                                           foundation::CancelToken cancel,
                                                           foundation::ProgressCallback onProgress) {
  if (shared_->inFlight) {
    auto running = *shared_->inFlight;
    co_return co_await running;
  }
  foundation::SharedFuture<InstallResult> future(
      runGuarded(shared_, std::move(release), std::move(cancel), std::move(onProgress)));
  if (!future.isReady()) shared_->inFlight = future;
  co_return co_await future;
}

QCoro::Task<InstallResult> LinuxAppImageInstaller::runGuarded(std::shared_ptr<Shared> shared,
                                                              ReleaseChannelEntry release,
                                                              foundation::CancelToken cancel,
                                                              foundation::ProgressCallback onProgress) {
  InstallResult result;
  try {
    result = co_await run(shared, std::move(release), std::move(cancel), std::move(onProgress));
  } catch (...) {
    result = InstallResult::of(InstallResultKind::failed);
    result.error = foundation::describeException(std::current_exception());
  }
  shared->inFlight.reset();
  co_return result;
}

QCoro::Task<InstallResult> LinuxAppImageInstaller::run(std::shared_ptr<Shared> shared,
                                                       ReleaseChannelEntry release,
                                                       foundation::CancelToken cancel,
                                                       foundation::ProgressCallback onProgress) {
  if (cancel.isCancelled()) co_return InstallResult::of(InstallResultKind::cancelled);
  const std::optional<Target> target = shared->resolveTarget();
  if (!target) co_return InstallResult::of(InstallResultKind::unsupported);
  // A release staged before and the notes of one that did not come up give way to the one asked for now.
  shared->staged.reset();
  shared->sweep(target->directory,
                {kStagingSuffix, kKeptSuffix, kStagedSuffix, kFailedSuffix, kRefusedSuffix, kTrialSuffix},
                {shared->stagingName()});

  const QString staging = QDir(target->directory).filePath(shared->stagingName());
  foundation::InstallFiles::Created created = shared->files->createPrivate(staging);
  if (!created.file) {
    InstallResult refused;
    if (refusesWriting(created.systemError)) {
      refused = InstallResult::of(InstallResultKind::notWritable);
      refused.path = target->directory;
    } else if (created.systemError == ENOSPC || created.systemError == EDQUOT) {
      refused = InstallResult::of(InstallResultKind::diskFull);
      refused.error = created.error;
    } else {
      refused = InstallResult::of(InstallResultKind::downloadFailed);
      refused.error = created.error;
    }
    co_return refused;
  }
  std::shared_ptr<QFile> file(std::move(created.file));

  std::optional<FetchedRelease> fetched;
  std::exception_ptr failure;
  auto fetcher = shared->fetcher;
  try {
    fetched = co_await fetcher->fetch(release.url, file.get(), cancel, std::move(onProgress));
  } catch (...) {
    failure = std::current_exception();
  }
  file->close();
  if (failure || !fetched) {
    QFile::remove(staging);
    if (cancel.isCancelled() || isCancellation(failure))
      co_return InstallResult::of(InstallResultKind::cancelled);
    InstallResult failed = InstallResult::of(isOverTheLimit(failure) ? InstallResultKind::tooLarge
                                                                     : InstallResultKind::downloadFailed);
    failed.error = foundation::describeException(failure);
    co_return failed;
  }
  // The fetcher ends with the cancellation when it comes before its last byte; none can come in between.
  const QString expected = release.sha256.toLower();
  if (fetched->sha256 != expected || !isDigest(fetched->sha256)) {
    QFile::remove(staging);
    InstallResult mismatch = InstallResult::of(InstallResultKind::checksumMismatch);
    mismatch.expected = expected;
    mismatch.actual = fetched->sha256;
    co_return mismatch;
  }

  // Verified: only now may the file become executable and be staged, and only if it is an AppImage. Its
  // header, its mode and the sync of its bytes (a second or more for a large release on a slow disk) run on
  // the disk worker; a cancel that comes while they run still leaves nothing beside the AppImage. The AppImage
  // itself is never touched here: the staged release takes its place only once it has come up.
  auto files = shared->files;
  const QString appImage = target->file;
  const QString directory = target->directory;
  const QString stagedPath = QDir(directory).filePath(stagedName(fetched->sha256));
  auto disk = shared->disk;
  // Named before they are awaited: g++ 12 destroys a temporary made in a co_await expression twice.
  const DiskStep prepare = [files, staging, appImage] { return prepareRelease(*files, staging, appImage); };
  const DiskStep stage = [files, staging, stagedPath, directory]() -> std::optional<InstallResult> {
    files->renameOver(staging, stagedPath);
    files->syncToDisk(directory);
    return std::nullopt;
  };
  std::optional<InstallResult> refused = co_await onDisk(disk, prepare);
  if (!refused && cancel.isCancelled()) {
    QFile::remove(staging);
    co_return InstallResult::of(InstallResultKind::cancelled);
  }
  if (!refused) {
    refused = co_await onDisk(disk, stage);
  }
  if (refused) {
    QFile::remove(staging);
    co_return *refused;
  }
  shared->staged = stagedPath;
  InstallResult done = InstallResult::of(InstallResultKind::succeeded);
  done.path = stagedPath;
  done.version = release.version;
  co_return done;
}

bool LinuxAppImageInstaller::relaunch(const std::optional<QString>& startingNotice) {
  if (!shared_->appImage) return false;
  const RunningAppImage& image = *shared_->appImage;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : kRuntimeVariables) environment.remove(QString::fromLatin1(name));
  environment = withoutMountValues(std::move(environment), image.appDir);
  const QString owd = image.originalWorkingDirectory;
  const QString workingDirectory =
      !owd.isEmpty() && QFileInfo(owd).isDir() ? owd : QFileInfo(image.file).absolutePath();
  // The resolved file, so that the release that comes up replaces the AppImage and not a link to it.
  const std::optional<Target> target = shared_->resolveTarget();
  const QString file = target ? target->file : image.file;
  const QString staged =
      target && shared_->staged && QFileInfo(*shared_->staged).isFile() ? *shared_->staged : QString();
  const QStringList arguments{
      QStringLiteral("-c"),
      kStartAfterExit,
      file,
      QString::number(shared_->processId),
      staged,
      QString::number(std::max<qint64>(1, shared_->startLimit.count() / 100)),
      startingNotice && isNoticeHandle(*startingNotice) ? *startingNotice : QString()};
  // This process goes on running when nothing started; the staged release stays for another Restart.
  if (!shared_->files->startDetached(QStringLiteral("/bin/sh"), arguments, environment, workingDirectory))
    return false;
  if (shared_->exitApplication) shared_->exitApplication();
  return true;
}

const std::optional<QString>& startingNoticeHandle() {
  static const std::optional<QString> handle = [] {
    const QString value = qEnvironmentVariable(kNoticeVariable);
    qunsetenv(kNoticeVariable);
    return isNoticeHandle(value) ? std::optional<QString>(value) : std::nullopt;
  }();
  return handle;
}

const std::optional<QString>& stagedReleasePlace() {
  static const std::optional<QString> place = [] {
    const QString value = qEnvironmentVariable(kPlaceVariable);
    qunsetenv(kPlaceVariable);
    return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
  }();
  return place;
}

}  // namespace halvoren
