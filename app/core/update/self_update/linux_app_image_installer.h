// LinuxAppImageInstaller: replaces the running AppImage with a release — the download goes to a staging file
// beside it (owner-only until its SHA-256 digest matches the manifest's and it proves an AppImage for this
// processor), which is then made executable, written through to the disk and renamed over the AppImage, the
// old file kept beside it under a second name; relaunch() starts the new file and asks the application to
// exit, or gives the old file its name back when nothing could be started.
//
//   LinuxAppImageInstaller installer(fetcher, runningAppImage(), files, [] { QCoreApplication::quit(); }, pid,
//                                    diskWorker);
//   installer.sweepLeftovers();                  // at start-up
//   InstallResult r = co_await installer.install(release, token, [](qint64 got, qint64 total) {…});
//   if (auto refusal = installer.preflight()) … (no AppImage, a folder that takes no file) …
//   installer.relaunch();
//
// Every path is the running AppImage's own (links resolved) or a fixed name in its folder: nothing of the
// manifest but the download address and the digest is used. A staging file never outlives a failed or
// cancelled attempt; what a killed process left (a staging file, an old file kept for a start that came) is
// swept at the next start and at the next attempt. The new file's start says whether it came up: the old
// file's kept name, which its first screen's sweep removes, is given back to the AppImage when the release
// ends first or stays silent for `startLimit` (kStartAfterExit in the source tells how).
//
// UI thread only; install() is single-flight (a call during a run shares its result). What touches the disk
// after the download (the release's header, its mode, the syncs, the old file's copy) runs on `disk`, a
// worker whose result comes back to the UI thread; without one (tests on a fake clock) on the UI thread.
#pragma once

#include "app/core/config/app_image_path.h"
#include "app/core/update/release_manifest.h"
#include "app/core/update/self_update/install_result.h"
#include "app/core/update/self_update/release_file_fetcher.h"
#include "foundation/async/shared_future.h"
#include "foundation/http/cancel_token.h"
#include "foundation/ports/install_files.h"

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace halvoren::foundation {
class WorkerPool;
}

namespace halvoren {

class LinuxAppImageInstaller {
 public:
  using ExitApplication = std::function<void()>;

  LinuxAppImageInstaller(std::shared_ptr<ReleaseFileFetcher> fetcher, std::optional<RunningAppImage> appImage,
                         std::shared_ptr<foundation::InstallFiles> files, ExitApplication exitApplication,
                         qint64 processId, std::shared_ptr<foundation::WorkerPool> disk = nullptr,
                         std::chrono::milliseconds startLimit = kStartLimit);

  // How long a started release has to show its first screen before the old file takes its place again.
  static constexpr std::chrono::milliseconds kStartLimit{90'000};

  QCoro::Task<InstallResult> install(ReleaseChannelEntry release, foundation::CancelToken cancel,
                                     foundation::ProgressCallback onProgress);
  // unsupported or notWritable when an install could not work; none when it may.
  std::optional<InstallResult> preflight();
  // Whether the new file's start was set going (the application then exits). The old file stays beside it
  // until the new process has shown its first screen (which sweeps it); when nothing could be started here,
  // or the new process does not come up, it takes its name back and starts.
  bool relaunch();
  // Removes the staging and kept files earlier processes left beside the AppImage.
  void sweepLeftovers();

  // ".halvoren-update.<pid>.tmp": the download before it replaces the AppImage; ".halvoren-update.<pid>.old"
  // the file it replaced.
  QString stagingName() const;
  QString probeName() const;

 private:
  struct Target {
    QString file;       // the resolved AppImage
    QString directory;  // its folder
  };
  struct Shared;
  static QCoro::Task<InstallResult> run(std::shared_ptr<Shared> shared, ReleaseChannelEntry release,
                                        foundation::CancelToken cancel,
                                        foundation::ProgressCallback onProgress);
  static QCoro::Task<InstallResult> runGuarded(std::shared_ptr<Shared> shared, ReleaseChannelEntry release,
                                               foundation::CancelToken cancel,
                                               foundation::ProgressCallback onProgress);

  std::shared_ptr<Shared> shared_;
};

}  // namespace halvoren
