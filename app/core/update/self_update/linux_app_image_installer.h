// LinuxAppImageInstaller: puts a release in the running AppImage's place without the AppImage's name ever
// holding a release that has not come up on this machine. The download goes to a staging file beside the
// AppImage (owner-only until its SHA-256 digest matches the manifest's and it proves an AppImage for this
// processor); it is then made executable, written through to the disk and staged beside the AppImage under a
// name of its digest. relaunch() starts the staged release from its own file once this process has ended;
// the release that has shown its first screen moves itself over the AppImage in one rename (settleStart), and
// one that does not come up is removed and the AppImage, never touched, starts instead. A quit before Restart
// leaves the staged release for the next start to offer again (carryOver) while the manifest names it.
//
//   LinuxAppImageInstaller installer(fetcher, runningAppImage(), files, [] { QCoreApplication::quit(); }, pid,
//                                    diskWorker);
//   installer.settleStart(stagedReleasePlace());   // once the first screen has shown
//   installer.carryOver(check.release);            // with each update check's answer
//   InstallResult r = co_await installer.install(release, token, [](qint64 got, qint64 total) {…});
//   if (auto refusal = installer.preflight()) … (no AppImage, a folder that takes no file) …
//   installer.relaunch();
//
// Every path is the running AppImage's own (links resolved) or a fixed name in its folder: nothing of the
// manifest but the download address and the digest is used, and the digest names a file only once it is the
// one computed from the bytes (or has the shape of one). A staging file never outlives a failed or cancelled
// attempt; what a killed process left (a staging file, an old file an earlier version kept) is swept at the
// next start and at the next attempt. The starter's script (kStartAfterExit in the source) tells how a start
// is judged.
//
// UI thread only; install() is single-flight (a call during a run shares its result). What touches the disk
// after the download (the release's header, its mode, the syncs) runs on `disk`, a worker whose result comes
// back to the UI thread; without one (tests on a fake clock) on the UI thread.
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

  // How long a started release has to show its first screen before it is ended and the AppImage starts.
  static constexpr std::chrono::milliseconds kStartLimit{90'000};

  QCoro::Task<InstallResult> install(ReleaseChannelEntry release, foundation::CancelToken cancel,
                                     foundation::ProgressCallback onProgress);
  // unsupported or notWritable when an install could not work; none when it may.
  std::optional<InstallResult> preflight();
  // Whether the start was set going (the application then exits): the staged release, or the AppImage again
  // when none is staged. When nothing could be started this process goes on and the staged release stays.
  // `startingNotice`, the desktop's handle of the notice that the new version is starting, goes to whichever
  // client the starter starts (startingNoticeHandle()).
  bool relaunch(const std::optional<QString>& startingNotice = std::nullopt);
  // Removes the staging files and the old files earlier processes left beside the AppImage.
  void sweepLeftovers();
  // Once this process's first screen has shown: a staged release started with `place` (its AppImage) moves
  // itself over it, then the leftovers are swept. Whether the note of a staged release that did not come up
  // was found, not told yet (it is told now: the note is kept as told).
  bool settleStart(const std::optional<QString>& place);

  struct CarriedOver {
    bool staged = false;       // the release is staged beside the AppImage: Restart starts it
    bool didNotStart = false;  // the release was staged and started before, and did not come up
    bool operator==(const CarriedOver&) const = default;
  };
  // What earlier processes left for the release the manifest names (none: it names no newer one); the staged
  // releases and notes of any other are removed.
  CarriedOver carryOver(const std::optional<ReleaseChannelEntry>& named);

  // ".halvoren-update.<pid>.tmp": the download before it is verified; ".halvoren-update.<digest>.new": the
  // verified release staged.
  QString stagingName() const;
  QString probeName() const;
  static QString stagedName(const QString& digest);
  // The staged release's path while one is staged.
  std::optional<QString> stagedRelease() const;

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

// The AppImage a staged release was started to take the place of (HALVOREN_UPDATE_PLACE, which the starter
// sets for it alone), read and removed from the environment on the first call, at the client's start before
// any other thread reads the environment; none for any other start.
const std::optional<QString>& stagedReleasePlace();
// The desktop's handle of the notice that the new version is starting (HALVOREN_UPDATE_NOTICE, which the
// starter sets for each client it starts), read and removed like stagedReleasePlace(); none for any other
// start, and for a value that is no notification's id.
const std::optional<QString>& startingNoticeHandle();

}  // namespace halvoren
