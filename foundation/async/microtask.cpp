#include "foundation/async/microtask.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/microtask_queue.h"

namespace halvoren::foundation {

void postMicrotask(std::function<void()> task) {
  if (auto* queue = MicrotaskQueue::current()) {
    queue->post(std::move(task));
    return;
  }
  // A program without a queue (its main did not create one) would lose this work without a word.
  debugPrint(QStringLiteral("[microtask] no MicrotaskQueue: work dropped"));
}

bool drainMicrotasks() {
  auto* queue = MicrotaskQueue::current();
  return queue && queue->drain();
}

bool hasPendingMicrotasks() {
  auto* queue = MicrotaskQueue::current();
  return queue && queue->hasPending();
}

}  // namespace halvoren::foundation
