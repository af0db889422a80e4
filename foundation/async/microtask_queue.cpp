#include "foundation/async/microtask_queue.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/error.h"
#include "foundation/async/follow_program.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>

namespace halvoren::foundation {

namespace {
// Not an owner: the queue that is alive and newest, set and cleared by the queues themselves.
MicrotaskQueue* currentQueue = nullptr;
// Set only in a library loaded at run time: the loading program's current().
MicrotaskQueue* (*programCurrentQueue)() = nullptr;
}  // namespace

MicrotaskQueue::MicrotaskQueue() : previous_(currentQueue) { currentQueue = this; }

MicrotaskQueue::~MicrotaskQueue() {
  if (currentQueue == this) currentQueue = previous_;
  // Dropped rather than run: what is left would resume into a program that is shutting down.
  std::deque<std::function<void()>> dropped;
  dropped.swap(tasks_);
}

MicrotaskQueue* MicrotaskQueue::current() {
  return programCurrentQueue ? programCurrentQueue() : currentQueue;
}

void followProgramMicrotasks(MicrotaskQueue* (*programCurrent)()) { programCurrentQueue = programCurrent; }

void MicrotaskQueue::post(std::function<void()> task) {
  tasks_.push_back(std::move(task));
  scheduleDrain();
}

void MicrotaskQueue::scheduleDrain() {
  if (scheduled_) return;
  if (!QCoreApplication::instance()) return;  // no event loop yet: the next post or an explicit drain runs it
  scheduled_ = true;
  QMetaObject::invokeMethod(
      &receiver_,
      [this] {
        scheduled_ = false;
        drain();
      },
      Qt::QueuedConnection);
}

bool MicrotaskQueue::drain() {
  if (draining_) return false;
  draining_ = true;
  bool ran = false;
  while (!tasks_.empty()) {
    auto task = std::move(tasks_.front());
    tasks_.pop_front();
    ran = true;
    try {
      task();
    } catch (...) {
      debugPrint(QStringLiteral("[microtask] uncaught error: ") +
                 describeException(std::current_exception()));
    }
  }
  draining_ = false;
  return ran;
}

}  // namespace halvoren::foundation
