#include "foundation/async/microtask.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/error.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>

#include <deque>

namespace halvoren::foundation {

namespace {
struct Queue {
  std::deque<std::function<void()>> tasks;
  bool scheduled = false;
  bool draining = false;
};

Queue& queue() {
  static Queue q;
  return q;
}

void scheduleDrain() {
  auto& q = queue();
  if (q.scheduled) return;
  auto* app = QCoreApplication::instance();
  if (!app) return;  // no event loop yet: drained explicitly
  q.scheduled = true;
  QMetaObject::invokeMethod(
      app,
      [] {
        queue().scheduled = false;
        drainMicrotasks();
      },
      Qt::QueuedConnection);
}
}  // namespace

void postMicrotask(std::function<void()> task) {
  queue().tasks.push_back(std::move(task));
  scheduleDrain();
}

bool drainMicrotasks() {
  auto& q = queue();
  if (q.draining) return false;
  q.draining = true;
  bool ran = false;
  while (!q.tasks.empty()) {
    auto task = std::move(q.tasks.front());
    q.tasks.pop_front();
    ran = true;
    try {
      task();
    } catch (...) {
      debugPrint(QStringLiteral("[microtask] uncaught error: ") + describeException(std::current_exception()));
    }
  }
  q.draining = false;
  return ran;
}

bool hasPendingMicrotasks() { return !queue().tasks.empty(); }

}  // namespace halvoren::foundation
