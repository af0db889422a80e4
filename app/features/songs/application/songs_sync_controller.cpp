#include "app/features/songs/application/songs_sync_controller.h"

#include "app/features/songs/data/songs_offline_repository.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/offline/attach_local_first_sync.h"

namespace halvoren {

using namespace Qt::StringLiterals;

SongsSync::SongsSync(std::shared_ptr<SyncRetryLoop> loop) : loop_(std::move(loop)) {}

QCoro::Task<> SongsSync::refresh() { co_await loop_->run(); }

const foundation::Provider<std::shared_ptr<SongsSync>> songsSyncProvider =
    foundation::Provider<std::shared_ptr<SongsSync>>::autoDispose(
        u"songsSyncProvider"_s, [](foundation::Ref& ref) {
          const AuthState session = ref.watch(authStateControllerProvider);
          std::shared_ptr<SongsOfflineRepository> offline = ref.watch(songsOfflineRepositoryProvider);
          SyncRetryLoop::PassTask task;
          if (session.kind() == AuthState::Kind::Authenticated) {
            task = [offline, workspaceId = session.workspaceId()] { return offline->refresh(workspaceId); };
          } else {
            task = []() -> QCoro::Task<> { co_return; };
          }
          return std::make_shared<SongsSync>(attachLocalFirstSync(ref, SongsSync::kListKey, std::move(task)));
        });

}  // namespace halvoren
