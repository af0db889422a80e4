// ViewerPrefetcher: warms the media cache for the photos two pages away from the one on screen, so that a
// swipe finds them on disk. At most two downloads run at a time, and each key is warmed at most once in the
// life of the viewer.
//
//   ViewerPrefetcher prefetcher(ViewerPrefetcher::overCache(cacheManager));   // none: warm does nothing
//   prefetcher.warm({{item.url, item.cacheKey}});
//
// Every failure is swallowed. After dispose nothing new starts; downloads in flight finish. UI thread only.
#pragma once

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

class CacheManager;

struct ViewerPrefetchTarget {
  QString url;
  std::optional<QString> cacheKey;
  QString key() const { return cacheKey.value_or(url); }
  bool operator==(const ViewerPrefetchTarget&) const = default;
};

// What the prefetcher asks of a cache.
struct ViewerPrefetchCache {
  std::function<QCoro::Task<bool>(QString key)> holds;
  std::function<QCoro::Task<>(QString url, QString key)> download;
};

class ViewerPrefetcher {
 public:
  static constexpr int kMaxConcurrent = 2;

  explicit ViewerPrefetcher(std::optional<ViewerPrefetchCache> cache);
  ~ViewerPrefetcher();

  // The cache's file lookup and download; none without a cache manager.
  static std::optional<ViewerPrefetchCache> overCache(std::shared_ptr<CacheManager> cache);

  void warm(const QList<ViewerPrefetchTarget>& targets);
  void dispose();

  int inFlight() const { return inFlight_; }
  int queued() const { return static_cast<int>(queue_.size()); }

 private:
  void pump();
  QCoro::Task<> warmOne(ViewerPrefetchTarget target);

  std::optional<ViewerPrefetchCache> cache_;
  QSet<QString> taken_;
  std::deque<ViewerPrefetchTarget> queue_;
  int inFlight_ = 0;
  bool disposed_ = false;
  foundation::Lifetime lifetime_;
};

}  // namespace halvoren
