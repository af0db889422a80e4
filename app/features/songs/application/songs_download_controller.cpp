#include "app/features/songs/application/songs_download_controller.h"

#include "app/features/songs/data/songs_offline_repository.h"

#include "app/core/auth/auth_state_controller.h"

namespace halvoren {

using namespace Qt::StringLiterals;

SongsDownloadController::SongsDownloadController(foundation::Ref& ref)
    : StateNotifier(SongsDownloadPhase::idle), container_(&ref.container()) {}

QCoro::Task<bool> SongsDownloadController::download() {
  if (state() != SongsDownloadPhase::idle) co_return false;
  const AuthState session = container_->read(authStateControllerProvider);
  if (session.kind() != AuthState::Kind::Authenticated || session.workspaceId().isEmpty()) co_return false;
  std::shared_ptr<SongsOfflineRepository> offline = container_->read(songsOfflineRepositoryProvider);
  auto alive = lifetimeToken();
  setState(SongsDownloadPhase::downloading);
  bool ok = true;
  try {
    co_await offline->download(session.workspaceId());
  } catch (...) {
    ok = false;
  }
  if (alive) setState(SongsDownloadPhase::idle);
  co_return ok;
}

QCoro::Task<bool> SongsDownloadController::removeDownload() {
  if (state() != SongsDownloadPhase::idle) co_return false;
  std::shared_ptr<SongsOfflineRepository> offline = container_->read(songsOfflineRepositoryProvider);
  auto alive = lifetimeToken();
  setState(SongsDownloadPhase::removing);
  bool ok = true;
  try {
    co_await offline->removeDownload();
  } catch (...) {
    ok = false;
  }
  if (alive) setState(SongsDownloadPhase::idle);
  co_return ok;
}

const foundation::NotifierProvider<SongsDownloadController> songsDownloadControllerProvider =
    foundation::NotifierProvider<SongsDownloadController>::keepAlive(u"songsDownloadControllerProvider"_s);

}  // namespace halvoren
