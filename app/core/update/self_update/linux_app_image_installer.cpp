#include "app/core/update/self_update/linux_app_image_installer.h"

#include "app/core/config/app_image_path.h"
#include "foundation/async/error.h"
#include "foundation/async/worker_pool.h"
#include "foundation/http/http_exception.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcessEnvironment>

#include <algorithm>
#include <cerrno>
#include <functional>

namespace halvoren {

namespace {

const QString kStagingPrefix = QStringLiteral(".halvoren-update.");
const QString kStagingSuffix = QStringLiteral(".tmp");
const QString kKeptSuffix = QStringLiteral(".old");
// The variables the AppImage runtime sets for the process it starts; the new file's runtime sets its own.
const char* const kRuntimeVariables[] = {"APPIMAGE", "APPDIR", "OWD", "ARGV0"};
// Started as `sh -c <this> <new file> <this process's id> <the old file kept beside it> <time limit in tenths
// of a second>`: the new file starts once this process has ended (at most 30 s later), so that it finds the
// single-instance claim free instead of handing itself over to the client that is quitting. It starts as a
// child, never through `exec`, which ends a non-interactive shell when the kernel refuses the file. The new
// process says it came up by removing the kept file (its start sweeps what an update left once its first
// screen has shown); a release that ends first (at once, refused, crashed) or has not said so within the time
// limit (then it is ended) gives the AppImage's name back to the old file, which starts instead, so that the
// member always keeps a client. The paths are the script's arguments, never part of its text.
const QString kStartAfterExit = QStringLiteral(
    "i=0; while kill -0 \"$1\" 2>/dev/null && [ \"$i\" -lt 300 ]; do sleep 0.1; i=$((i+1)); done; "
    "{ [ -n \"$2\" ] && [ -f \"$2\" ]; } || exec \"$0\"; "
    "\"$0\" & c=$!; "
    "i=0; while [ -f \"$2\" ] && kill -0 \"$c\" 2>/dev/null && [ \"$i\" -lt \"$3\" ]; do sleep 0.1; "
    "i=$((i+1)); "
    "done; "
    "[ -f \"$2\" ] || exit 0; "
    "kill \"$c\" 2>/dev/null; "
    "i=0; while kill -0 \"$c\" 2>/dev/null && [ \"$i\" -lt 50 ]; do sleep 0.1; i=$((i+1)); done; "
    "kill -9 \"$c\" 2>/dev/null; "
    "[ -f \"$2\" ] && mv -f -- \"$2\" \"$0\"; exec \"$0\"");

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
  // The replaced file under a second name beside the new one, until the new one has started.
  std::optional<QString> kept;

  QString stagingName() const { return kStagingPrefix + QString::number(processId) + kStagingSuffix; }
  QString keptName() const { return kStagingPrefix + QString::number(processId) + kKeptSuffix; }
  std::optional<Target> resolveTarget() const;
  // Removes what earlier attempts and processes left in `directory`, except `spared`.
  void sweep(const QString& directory, const QStringList& spared) const;
  void putBack(const Target& target);
};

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

void LinuxAppImageInstaller::Shared::sweep(const QString& directory, const QStringList& spared) const {
  const QDir dir(directory);
  const QStringList names = dir.entryList(
      {kStagingPrefix + QLatin1Char('*') + kStagingSuffix, kStagingPrefix + QLatin1Char('*') + kKeptSuffix},
      QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::System);
  for (const QString& name : names) {
    if (spared.contains(name)) continue;
    QFile::remove(dir.filePath(name));  // a file another user left, or one already gone, stays as it is
  }
}

namespace {

// What makes a verified download ready to take the AppImage's place: a release of this processor with the
// AppImage's mode and executable, its bytes on the disk. Why it cannot be, none when it is.
std::optional<InstallResult> prepareRelease(foundation::InstallFiles& files, const QString& staging,
                                            const QString& appImage) {
  if (std::optional<InstallResult> refusal = refusalOfRelease(staging)) return refusal;
  const std::optional<unsigned> mode = files.permissions(appImage);
  if (!mode) throw foundation::InstallFilesError(QStringLiteral("cannot read the mode of ") + appImage);
  files.setPermissions(staging, (*mode & 0777u) | 0111u);
  files.syncToDisk(staging);
  return std::nullopt;
}

// The old file keeps a second name before the new one takes its place, so that the old file can come back;
// where the file system has no hard links (a FAT or exFAT stick) that name is a whole copy, never the file
// moved aside, so that the AppImage's name holds a whole program at every moment a kill may come. Both reach
// the disk before the swap counts as done.
void swapIn(foundation::InstallFiles& files, const QString& staging, const QString& appImage,
            const QString& directory, const QString& keptPath) {
  QFile::remove(keptPath);
  try {
    files.linkAs(appImage, keptPath);
  } catch (const foundation::InstallFilesError&) {
    try {
      files.copyAs(appImage, keptPath);
    } catch (...) {
      QFile::remove(keptPath);
      throw;
    }
  }
  try {
    files.renameOver(staging, appImage);
  } catch (...) {
    QFile::remove(keptPath);
    throw;
  }
  files.syncToDisk(directory);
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

void LinuxAppImageInstaller::Shared::putBack(const Target& target) {
  if (!kept) return;
  files->renameOver(*kept, target.file);
  kept.reset();
  files->syncToDisk(target.directory);
}

void LinuxAppImageInstaller::sweepLeftovers() {
  const std::optional<Target> target = shared_->resolveTarget();
  if (!target || shared_->inFlight) return;
  QStringList spared;
  if (shared_->kept) spared.append(QFileInfo(*shared_->kept).fileName());
  shared_->sweep(target->directory, spared);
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
  QStringList spared{shared->stagingName()};
  if (shared->kept) spared.append(QFileInfo(*shared->kept).fileName());
  shared->sweep(target->directory, spared);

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
    InstallResult failed = InstallResult::of(InstallResultKind::downloadFailed);
    failed.error = foundation::describeException(failure);
    co_return failed;
  }
  // The fetcher ends with the cancellation when it comes before its last byte; none can come in between.
  const QString expected = release.sha256.toLower();
  if (fetched->sha256 != expected) {
    QFile::remove(staging);
    InstallResult mismatch = InstallResult::of(InstallResultKind::checksumMismatch);
    mismatch.expected = expected;
    mismatch.actual = fetched->sha256;
    co_return mismatch;
  }

  // Verified: only now may the file become executable and take the AppImage's place, and only if it is one.
  // Its header, its mode and the sync of its bytes (a second or more for a large release on a slow disk) run
  // on the disk worker; a cancel that comes while they run still leaves the AppImage as it was.
  auto files = shared->files;
  const QString appImage = target->file;
  const QString directory = target->directory;
  const QString keptPath = QDir(directory).filePath(shared->keptName());
  auto disk = shared->disk;
  // Named before they are awaited: g++ 12 destroys a temporary made in a co_await expression twice.
  const DiskStep prepare = [files, staging, appImage] { return prepareRelease(*files, staging, appImage); };
  const DiskStep swap = [files, staging, appImage, directory, keptPath]() -> std::optional<InstallResult> {
    swapIn(*files, staging, appImage, directory, keptPath);
    return std::nullopt;
  };
  std::optional<InstallResult> refused = co_await onDisk(disk, prepare);
  if (!refused && cancel.isCancelled()) {
    QFile::remove(staging);
    co_return InstallResult::of(InstallResultKind::cancelled);
  }
  if (!refused) {
    refused = co_await onDisk(disk, swap);
  }
  if (refused) {
    QFile::remove(staging);
    co_return *refused;
  }
  shared->kept = keptPath;
  InstallResult done = InstallResult::of(InstallResultKind::succeeded);
  done.path = target->file;
  done.version = release.version;
  co_return done;
}

bool LinuxAppImageInstaller::relaunch() {
  if (!shared_->appImage) return false;
  const RunningAppImage& image = *shared_->appImage;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : kRuntimeVariables) environment.remove(QString::fromLatin1(name));
  environment = withoutMountValues(std::move(environment), image.appDir);
  const QString owd = image.originalWorkingDirectory;
  const QString workingDirectory =
      !owd.isEmpty() && QFileInfo(owd).isDir() ? owd : QFileInfo(image.file).absolutePath();
  // The resolved file, so that a kept file given back replaces the AppImage and not a link to it.
  const std::optional<Target> target = shared_->resolveTarget();
  const QString file = target ? target->file : image.file;
  const QString kept = target ? shared_->kept.value_or(QString()) : QString();
  const QStringList arguments{QStringLiteral("-c"),
                              kStartAfterExit,
                              file,
                              QString::number(shared_->processId),
                              kept,
                              QString::number(std::max<qint64>(1, shared_->startLimit.count() / 100))};
  if (!shared_->files->startDetached(QStringLiteral("/bin/sh"), arguments, environment, workingDirectory)) {
    // This process goes on running; the file it started from takes its name back for its next start.
    if (target) {
      try {
        shared_->putBack(*target);
      } catch (...) {
        // The new file stays in place; the kept one is swept at the next start.
      }
    }
    return false;
  }
  if (shared_->exitApplication) shared_->exitApplication();
  return true;
}

}  // namespace halvoren
