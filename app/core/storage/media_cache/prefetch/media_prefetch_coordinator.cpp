#include "app/core/storage/media_cache/prefetch/media_prefetch_coordinator.h"

#include "app/core/storage/media_cache/prefetch/media_prefetch_policy.h"

#include "foundation/async/clock.h"
#include "foundation/async/microtask.h"
#include "foundation/async/spawn.h"

namespace halvoren {

namespace {
const QString kArea = QStringLiteral("[MediaPrefetch]");
}  // namespace

MediaPrefetchCoordinator::MediaPrefetchCoordinator(MediaPrefetchReaders readers,
                                                   std::shared_ptr<foundation::Clock> clock)
    : readers_(std::move(readers)), clock_(std::move(clock)) {}

void MediaPrefetchCoordinator::enqueueAll(const QList<MediaPrefetchRequest>& requests) {
  if (disposed_) return;
  bool added = false;
  for (const MediaPrefetchRequest& r : requests) {
    if (queued_.contains(r.key) || downloading_.contains(r.key)) continue;
    queue_.append(r);
    queued_.insert(r.key);
    added = true;
  }
  if (added) kick();
}

void MediaPrefetchCoordinator::cancelScope(const QString& scope) {
  for (qsizetype i = queue_.size() - 1; i >= 0; --i) {
    if (queue_[i].scope == scope) {
      queued_.remove(queue_[i].key);
      queue_.removeAt(i);
    }
  }
}

void MediaPrefetchCoordinator::resetForLogout() {
  queue_.clear();
  queued_.clear();
  downloading_.clear();
  window_.clear();
  retryTimer_.cancel();
  retryPending_ = false;
}

void MediaPrefetchCoordinator::dispose() {
  disposed_ = true;
  retryTimer_.cancel();
  retryPending_ = false;
  queue_.clear();
  queued_.clear();
}

void MediaPrefetchCoordinator::kick() {
  if (disposed_) return;
  if (draining_) {
    drainAgain_ = true;
    return;
  }
  foundation::spawn(drain(shared_from_this()), kArea);
}

qsizetype MediaPrefetchCoordinator::bestIndex() const {
  qsizetype best = -1;
  for (qsizetype i = 0; i < queue_.size(); ++i) {
    if (best < 0 || queue_[i].prio > queue_[best].prio) best = i;
  }
  return best;
}

void MediaPrefetchCoordinator::forget(const QString& key) {
  queued_.remove(key);
  for (qsizetype i = 0; i < queue_.size(); ++i) {
    if (queue_[i].key == key) {
      queue_.removeAt(i);
      return;
    }
  }
}

QCoro::Task<> MediaPrefetchCoordinator::drain(std::shared_ptr<MediaPrefetchCoordinator> self) {
  self->draining_ = true;
  std::exception_ptr failure;
  try {
    co_await self->drainSteps();
  } catch (...) {
    failure = std::current_exception();
  }
  self->draining_ = false;
  if (self->drainAgain_ && !self->disposed_) {
    self->drainAgain_ = false;
    self->kick();
  }
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<> MediaPrefetchCoordinator::drainSteps() {
  while (true) {
    if (disposed_) co_return;
    if (downloading_.size() >= maxInFlight) co_return;
    if (!readers_.isForeground()) co_return;
    const NetworkKind network = readers_.networkKind();
    if (network == NetworkKind::offline) co_return;
    const qsizetype index = bestIndex();
    if (index < 0) co_return;
    const MediaPrefetchRequest request = queue_[index];
    if (!isPrefetchAllowed(readers_.policy(), request, network)) {
      forget(request.key);
      continue;
    }
    std::shared_ptr<CacheManager> manager = readers_.cacheManager();
    bool held = false;
    if (manager) {
      try {
        held = (co_await manager->getFileFromCache(request.key)).has_value();
      } catch (...) {
        held = false;  // a failing lookup makes the request download
      }
    }
    if (disposed_) co_return;
    if (!queued_.contains(request.key)) continue;
    if (held || !manager) {
      forget(request.key);
      continue;
    }
    const foundation::Duration now = clock_->elapsed();
    window_.prune(now);
    if (window_.hasRoom()) {
      forget(request.key);
      window_.record(now);
      downloading_.insert(request.key);
      foundation::spawn(download(shared_from_this(), manager, request), kArea);
      continue;
    }
    if (!retryPending_) {
      retryPending_ = true;
      std::weak_ptr<MediaPrefetchCoordinator> weak = weak_from_this();
      retryTimer_ = clock_->singleShot(window_.timeUntilRoom(now), [weak] {
        // The drain may set a new timer: it runs after this callback, never inside it.
        foundation::postMicrotask([weak] {
          auto self = weak.lock();
          if (!self || !self->retryPending_) return;
          self->retryPending_ = false;
          if (!self->disposed_) self->kick();
        });
      });
    }
    co_return;
  }
}

QCoro::Task<> MediaPrefetchCoordinator::download(std::shared_ptr<MediaPrefetchCoordinator> self,
                                                 std::shared_ptr<CacheManager> manager,
                                                 MediaPrefetchRequest request) {
  bool succeeded = false;
  try {
    co_await manager->downloadFile(request.url, request.key);
    succeeded = true;
  } catch (...) {
    // Dropped without retry; the chat may queue it again.
  }
  if (succeeded && ++self->completedSinceTrim_ >= downloadsPerTrim) {
    self->completedSinceTrim_ = 0;
    if (self->readers_.startTrim) self->readers_.startTrim();
  }
  self->downloading_.remove(request.key);
  if (!self->disposed_) self->kick();
}

}  // namespace halvoren
