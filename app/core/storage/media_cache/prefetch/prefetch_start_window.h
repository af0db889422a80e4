// PrefetchStartWindow: the download starts of the last 60 seconds (at most 120), for the prefetcher's rate
// limit.
//
//   window.prune(now);
//   if (window.hasRoom()) window.record(now); else timer = after(window.timeUntilRoom(now));
//
// Times are the clock's monotonic elapsed time. A value type; UI thread only.
#pragma once

#include "foundation/async/duration.h"

#include <deque>

namespace halvoren {

class PrefetchStartWindow {
 public:
  static constexpr int maxStarts = 120;
  static constexpr foundation::Duration span{60000};

  // Forgets starts that are 60 seconds old or older.
  void prune(foundation::Duration now);
  bool hasRoom() const { return static_cast<int>(starts_.size()) < maxStarts; }
  void record(foundation::Duration now) { starts_.push_back(now); }
  // When full: until the oldest start leaves the window (at least zero); otherwise 1 second.
  foundation::Duration timeUntilRoom(foundation::Duration now) const;
  void clear() { starts_.clear(); }
  int count() const { return static_cast<int>(starts_.size()); }

 private:
  std::deque<foundation::Duration> starts_;
};

}  // namespace halvoren
