#include "app/core/storage/media_cache/prefetch/prefetch_start_window.h"

#include <algorithm>

namespace halvoren {

void PrefetchStartWindow::prune(foundation::Duration now) {
  while (!starts_.empty() && now - starts_.front() >= span) starts_.pop_front();
}

foundation::Duration PrefetchStartWindow::timeUntilRoom(foundation::Duration now) const {
  if (hasRoom() || starts_.empty()) return foundation::Duration(1000);
  return std::max(foundation::Duration(0), starts_.front() + span - now);
}

}  // namespace halvoren
