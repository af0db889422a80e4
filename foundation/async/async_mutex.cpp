#include "foundation/async/async_mutex.h"

#include "foundation/async/microtask.h"

namespace halvoren::foundation {

bool AsyncMutex::tryLock() {
  if (locked_) return false;
  locked_ = true;
  return true;
}

void AsyncMutex::unlock() {
  if (waiters_.empty()) {
    locked_ = false;
    return;
  }
  // The lock passes straight to the next waiter: nobody can slip in between.
  auto next = waiters_.front();
  waiters_.pop_front();
  postMicrotask([next] { next.resume(); });
}

}  // namespace halvoren::foundation
