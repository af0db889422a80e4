// What the container's tests share: ending a turn, a counter that a test sets, an AsyncValue in words, and
// builds that wait for the test to settle them.
#pragma once

#include "foundation/async/completer.h"
#include "foundation/async/error.h"
#include "foundation/async/microtask.h"
#include "foundation/reactive/async_value.h"
#include "foundation/reactive/state_notifier.h"

#include <QtCore/QString>

#include <vector>

namespace halvoren::foundation::di_testing {

// Runs what the current turn queued, as the end of an event-loop turn does.
inline void endTurn() { drainMicrotasks(); }

class Counter : public StateNotifier<int> {
 public:
  explicit Counter(NotifyPolicy policy = NotifyPolicy::WhenChanged) : StateNotifier(0, policy) {}
  void set(int value) { setState(value); }
};

// An AsyncValue in short: its kind, the value it carries, the error it carries.
template <typename T>
QString shown(const AsyncValue<T>& v) {
  QString text;
  switch (v.kind()) {
    case AsyncValue<T>::Kind::Loading:
      text = QStringLiteral("loading");
      break;
    case AsyncValue<T>::Kind::Data:
      text = QStringLiteral("data");
      break;
    case AsyncValue<T>::Kind::Error:
      text = QStringLiteral("error");
      break;
  }
  if (v.hasValue()) text += QStringLiteral(" %1").arg(*v.value());
  if (v.hasError()) text += QStringLiteral(" !") + describeException(v.error());
  return text;
}

inline QCoro::Task<int> awaitGate(SharedFuture<int> gate) { co_return co_await gate; }

// One completer per build, settled by the test in any order.
struct Gates {
  std::vector<Completer<int>> builds;
  QCoro::Task<int> next() {
    builds.emplace_back();
    return awaitGate(builds.back().future());
  }
};

}  // namespace halvoren::foundation::di_testing
