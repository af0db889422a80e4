// SongsDownloadController: the download and removal of the offline copy from the songs screen, one action at
// a time; each answers whether it went through.
//
//   auto downloads = scope_.read(songsDownloadControllerProvider.notifier());
//   bool ok = co_await downloads->download();     // false while busy, signed out, or when it failed
//   scope_.watch(songsDownloadControllerProvider, [this](SongsDownloadPhase p) { spinner_->setVisible(…); });
//
// Keep-alive. UI thread only.
#pragma once

#include "app/features/songs/domain/songs_download_phase.h"

#include "foundation/async/task.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/reactive/state_notifier.h"

namespace halvoren {

class SongsDownloadController : public foundation::StateNotifier<SongsDownloadPhase> {
 public:
  explicit SongsDownloadController(foundation::Ref& ref);

  QCoro::Task<bool> download();
  QCoro::Task<bool> removeDownload();

 private:
  foundation::ProviderContainer* container_;
};

extern const foundation::NotifierProvider<SongsDownloadController> songsDownloadControllerProvider;

}  // namespace halvoren
