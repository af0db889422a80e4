// MediaPrefetchCoordinator: the one queue through which media are downloaded ahead into the media cache.
//
// It takes the highest priority first (the earliest among equals), keeps at most 3 downloads in flight and
// at most 120 starts in any 60 seconds, skips what the autoload policy forbids on the current network, does
// nothing in the background or offline, drops what the cache already holds, and starts a trim of the cache
// after every 25 successful downloads. Failed downloads are dropped without retry.
//
//   auto prefetch = container.read(mediaPrefetchCoordinatorProvider);
//   prefetch->enqueueAll(requestsOf(newestMessages));      // scope "chat:" + id
//   prefetch->cancelScope(u"chat:7"_s);                     // when the chat's controller goes away
//
// Everything runs on the UI thread; only one drain runs at a time and kicks during a drain fold into one
// more. Create it in a shared_ptr (running downloads keep it alive); dispose() stops it for good.
#pragma once

#include "app/core/storage/media_cache/cache_manager.h"
#include "app/core/storage/media_cache/media_autoload_policy.h"
#include "app/core/storage/media_cache/prefetch/media_prefetch_request.h"
#include "app/core/storage/media_cache/prefetch/prefetch_start_window.h"

#include "foundation/async/timer.h"

#include "foundation/async/task.h"

#include <QtCore/QList>
#include <QtCore/QSet>

#include <functional>
#include <memory>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

// What the coordinator reads each time it decides; each reader is asked afresh.
struct MediaPrefetchReaders {
  std::function<bool()> isForeground;
  std::function<NetworkKind()> networkKind;
  std::function<MediaAutoloadPolicy()> policy;
  std::function<std::shared_ptr<CacheManager>()> cacheManager;
  std::function<void()> startTrim;  // starts the janitor's trim without awaiting it
};

class MediaPrefetchCoordinator : public std::enable_shared_from_this<MediaPrefetchCoordinator> {
 public:
  static constexpr int maxInFlight = 3;
  static constexpr int downloadsPerTrim = 25;

  MediaPrefetchCoordinator(MediaPrefetchReaders readers, std::shared_ptr<foundation::Clock> clock);

  // Appends requests whose key is neither queued nor downloading (the first request for a key wins) and
  // kicks the drain when anything was added. Ignored after dispose().
  void enqueueAll(const QList<MediaPrefetchRequest>& requests);
  // Drops the waiting requests of `scope`; its running downloads go on.
  void cancelScope(const QString& scope);
  // Forgets the queue, both key sets and the start window, and cancels the retry timer; stays usable.
  void resetForLogout();
  void dispose();
  // Starts a drain, or asks the running one for another pass.
  void kick();

  int queuedCount() const { return static_cast<int>(queue_.size()); }
  int inFlightCount() const { return static_cast<int>(downloading_.size()); }
  bool isDisposed() const { return disposed_; }
  bool hasRetryTimer() const { return retryPending_; }

 private:
  static QCoro::Task<> drain(std::shared_ptr<MediaPrefetchCoordinator> self);
  QCoro::Task<> drainSteps();
  static QCoro::Task<> download(std::shared_ptr<MediaPrefetchCoordinator> self,
                                std::shared_ptr<CacheManager> manager, MediaPrefetchRequest request);
  qsizetype bestIndex() const;
  void forget(const QString& key);

  MediaPrefetchReaders readers_;
  std::shared_ptr<foundation::Clock> clock_;
  QList<MediaPrefetchRequest> queue_;
  QSet<QString> queued_;
  QSet<QString> downloading_;
  PrefetchStartWindow window_;
  foundation::Timer retryTimer_;
  bool retryPending_ = false;
  bool draining_ = false;
  bool drainAgain_ = false;
  bool disposed_ = false;
  int completedSinceTrim_ = 0;
};

}  // namespace halvoren
