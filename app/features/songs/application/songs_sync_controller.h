// SongsSync: the background refresh of the downloaded song catalogue while the songs list is shown — a
// local-first sync loop under the list key "songs" that runs at once, when connectivity returns and on every
// reconnect, and backs off after failures.
//
//   auto sync = ref.watch(songsSyncProvider);      // the songs list keeps it alive
//   co_await sync->refresh();                      // pull-to-refresh: this pass, or one more after it
//
// Does nothing while signed out. Auto-dispose; the loop ends with the provider. UI thread only.
#pragma once

#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

class SyncRetryLoop;

class SongsSync {
 public:
  static inline const QString kListKey = QStringLiteral("songs");

  explicit SongsSync(std::shared_ptr<SyncRetryLoop> loop);
  QCoro::Task<> refresh();

 private:
  std::shared_ptr<SyncRetryLoop> loop_;
};

extern const foundation::Provider<std::shared_ptr<SongsSync>> songsSyncProvider;

}  // namespace halvoren
