// MicrotaskQueue: the UI thread's queue of work to run on a later turn of the event loop, in posting order.
//
// The queue is an object with an owner: the program's main (or the test main) creates one beside the
// application, and while it lives it is the queue that postMicrotask() and drainMicrotasks() (microtask.h)
// use. A test fixture may create its own to start from an empty queue; queues nest, each restoring the one
// before it when destroyed, so they must be destroyed in the reverse order of creation.
//
//   QApplication app(argc, argv);
//   foundation::MicrotaskQueue microtasks;   // lives as long as the event loop that drains it
//
// UI thread only. Work still queued when the queue is destroyed is dropped without running.
#pragma once

#include <QtCore/QObject>

#include <deque>
#include <functional>

namespace halvoren::foundation {

class MicrotaskQueue {
 public:
  MicrotaskQueue();
  ~MicrotaskQueue();
  MicrotaskQueue(const MicrotaskQueue&) = delete;
  MicrotaskQueue& operator=(const MicrotaskQueue&) = delete;

  // The queue in use now, or null outside any.
  static MicrotaskQueue* current();

  void post(std::function<void()> task);
  // Runs queued work (and what it posts) until the queue is empty; returns whether any ran. Does nothing
  // when called from inside a task: the running drain picks up new work.
  bool drain();
  bool hasPending() const { return !tasks_.empty(); }

 private:
  void scheduleDrain();

  // The target of the queued call that drains on the next turn; it goes with the queue, and so does the call.
  QObject receiver_;
  std::deque<std::function<void()>> tasks_;
  bool scheduled_ = false;
  bool draining_ = false;
  MicrotaskQueue* previous_;
};

}  // namespace halvoren::foundation
