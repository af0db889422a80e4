#include "app/core/update/self_update/linux_app_image_installer.h"

#include "foundation/async/error.h"
#include "foundation/http/http_exception.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcessEnvironment>

#include <cerrno>

namespace halvoren {

namespace {

const QString kStagingPrefix = QStringLiteral(".halvoren-update.");
const QString kStagingSuffix = QStringLiteral(".tmp");
// The variables the AppImage runtime sets for the process it starts; the new file's runtime sets its own.
const char* const kRuntimeVariables[] = {"APPIMAGE", "APPDIR", "OWD", "ARGV0"};
// Started as `sh -c <this> <new file> <this process's id>`: the new file starts once this process has ended
// (at most 30 s later), so that it finds the single-instance claim free instead of handing itself over to the
// client that is quitting. The paths are the script's arguments, never part of its text.
const QString kStartAfterExit = QStringLiteral(
    "i=0; while kill -0 \"$1\" 2>/dev/null && [ \"$i\" -lt 300 ]; do sleep 0.1; i=$((i+1)); done; "
    "exec \"$0\"");

bool refusesWriting(int systemError) {
  return systemError == 0 || systemError == EPERM || systemError == EACCES || systemError == EROFS;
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
  std::optional<QString> appImagePath;
  std::shared_ptr<foundation::InstallFiles> files;
  ExitApplication exitApplication;
  qint64 processId = 0;
  std::optional<foundation::SharedFuture<InstallResult>> inFlight;

  QString stagingName() const { return kStagingPrefix + QString::number(processId) + kStagingSuffix; }
  std::optional<Target> resolveTarget() const;
  void sweep(const QString& directory) const;
};

LinuxAppImageInstaller::LinuxAppImageInstaller(std::shared_ptr<ReleaseFileFetcher> fetcher,
                                               std::optional<QString> appImagePath,
                                               std::shared_ptr<foundation::InstallFiles> files,
                                               ExitApplication exitApplication, qint64 processId)
    : shared_(std::make_shared<Shared>()) {
  shared_->fetcher = std::move(fetcher);
  shared_->appImagePath = std::move(appImagePath);
  shared_->files = std::move(files);
  shared_->exitApplication = std::move(exitApplication);
  shared_->processId = processId;
}

QString LinuxAppImageInstaller::stagingName() const { return shared_->stagingName(); }

QString LinuxAppImageInstaller::probeName() const {
  return kStagingPrefix + QString::number(shared_->processId) + QStringLiteral(".probe") + kStagingSuffix;
}

std::optional<LinuxAppImageInstaller::Target> LinuxAppImageInstaller::Shared::resolveTarget() const {
  if (!appImagePath) return std::nullopt;
  const QFileInfo given(*appImagePath);
  if (!given.exists() || !given.isFile()) return std::nullopt;
  const QString resolved = given.canonicalFilePath();
  if (resolved.isEmpty()) return std::nullopt;
  const QFileInfo target(resolved);
  if (!target.isFile()) return std::nullopt;
  return Target{resolved, target.absolutePath()};
}

void LinuxAppImageInstaller::Shared::sweep(const QString& directory) const {
  const QDir dir(directory);
  const QString own = stagingName();
  const QStringList names = dir.entryList({kStagingPrefix + QLatin1Char('*') + kStagingSuffix},
                                          QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::System);
  for (const QString& name : names) {
    if (name == own) continue;
    QFile::remove(dir.filePath(name));  // a file another user left, or one already gone, stays as it is
  }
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
  shared->sweep(target->directory);

  const QString staging = QDir(target->directory).filePath(shared->stagingName());
  foundation::InstallFiles::Created created = shared->files->createPrivate(staging);
  if (!created.file) {
    InstallResult refused;
    if (refusesWriting(created.systemError)) {
      refused = InstallResult::of(InstallResultKind::notWritable);
      refused.path = target->directory;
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
  if (cancel.isCancelled()) {
    QFile::remove(staging);
    co_return InstallResult::of(InstallResultKind::cancelled);
  }
  const QString expected = release.sha256.toLower();
  if (fetched->sha256 != expected) {
    QFile::remove(staging);
    InstallResult mismatch = InstallResult::of(InstallResultKind::checksumMismatch);
    mismatch.expected = expected;
    mismatch.actual = fetched->sha256;
    co_return mismatch;
  }

  // Verified: only now may the file become executable and take the AppImage's place.
  try {
    const std::optional<unsigned> mode = shared->files->permissions(target->file);
    if (!mode) throw foundation::InstallFilesError(QStringLiteral("cannot read the mode of ") + target->file);
    shared->files->setPermissions(staging, (*mode & 0777u) | 0111u);
    shared->files->renameOver(staging, target->file);
  } catch (...) {
    QFile::remove(staging);
    InstallResult failed = InstallResult::of(InstallResultKind::failed);
    failed.error = foundation::describeException(std::current_exception());
    co_return failed;
  }
  InstallResult done = InstallResult::of(InstallResultKind::succeeded);
  done.path = target->file;
  done.version = release.version;
  co_return done;
}

bool LinuxAppImageInstaller::relaunch() {
  if (!shared_->appImagePath) return false;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  const QString owd = environment.value(QStringLiteral("OWD"));
  for (const char* name : kRuntimeVariables) environment.remove(QString::fromLatin1(name));
  const QString workingDirectory =
      !owd.isEmpty() && QFileInfo(owd).isDir() ? owd : QFileInfo(*shared_->appImagePath).absolutePath();
  const QStringList arguments{QStringLiteral("-c"), kStartAfterExit, *shared_->appImagePath,
                              QString::number(shared_->processId)};
  if (!shared_->files->startDetached(QStringLiteral("/bin/sh"), arguments, environment, workingDirectory))
    return false;
  if (shared_->exitApplication) shared_->exitApplication();
  return true;
}

}  // namespace halvoren
