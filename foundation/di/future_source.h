// FutureTracker and FutureSource: the "current build's outcome" of future, stream and async-notifier members,
// behind container.future(p) and ref.future(p).
//
// Each build has one shared future. A build that starts while the previous one is still pending keeps the
// pending future, so those already waiting get the newest build's outcome rather than an error; a build that
// starts after the previous one settled gets a new future (a new generation, which is what makes dependents
// that awaited the old one rebuild). A stream member settles its future with its first event and makes a new
// settled one for each later event.
//
// Internal to foundation/di. UI thread only.
#pragma once

#include "foundation/async/completer.h"
#include "foundation/async/error.h"
#include "foundation/async/lifetime.h"
#include "foundation/async/spawn.h"
#include "foundation/di/listenable.h"

#include "foundation/async/task.h"

#include <cassert>
#include <optional>

namespace halvoren::foundation::detail {

template <typename T>
class FutureTracker {
 public:
  void begin() {
    if (completer_.isCompleted()) renew();
  }
  void complete(const T& value) {
    if (completer_.isCompleted()) renew();
    completer_.complete(value);
  }
  void completeError(std::exception_ptr error) {
    if (completer_.isCompleted()) renew();
    completer_.completeError(std::move(error));
  }
  // The member is gone: whoever still waits learns it.
  void abandon(const QString& name) {
    completer_.tryCompleteError(std::make_exception_ptr(
        StateError(name + QStringLiteral(" was disposed before its value was ready"))));
  }

  SharedFuture<T> future() const { return completer_.future(); }
  quint64 generation() const { return generation_; }

 private:
  void renew() {
    completer_ = Completer<T>();
    ++generation_;
  }

  Completer<T> completer_;
  quint64 generation_ = 0;
};

// The side of a member that runs a build's asynchronous work and settles its outcome.
template <typename T>
class FutureSource {
 public:
  virtual ~FutureSource() = default;
  virtual FutureTracker<T>& tracker() = 0;

 protected:
  virtual void succeed(T value) = 0;
  virtual void fail(std::exception_ptr error) = 0;

  // Starts the build's work: `start()` makes the task (and may throw before there is one). Its outcome is
  // handed over only while `build` is alive: a superseded build's late result is dropped.
  template <typename F>
  void startWork(F start, LifetimeToken build) {
    std::optional<QCoro::Task<T>> task;
    try {
      task.emplace(start());
    } catch (...) {
      fail(std::current_exception());
      return;
    }
    spawn(settle(std::move(*task), std::move(build), this), QStringLiteral("[di]"));
  }

 private:
  static QCoro::Task<> settle(QCoro::Task<T> task, LifetimeToken build, FutureSource* self) {
    std::optional<T> value;
    std::exception_ptr error;
    try {
      value.emplace(co_await std::move(task));
    } catch (...) {
      error = std::current_exception();
    }
    if (!build) co_return;  // rebuilt or disposed meanwhile: `self` may be gone
    if (error) {
      self->fail(error);
    } else {
      self->succeed(std::move(*value));
    }
  }
};

template <typename T>
FutureSource<T>& futureSourceOf(ProviderElement& element) {
  auto* source = dynamic_cast<FutureSource<T>*>(&element);
  assert(source);
  return *source;
}

template <typename T>
QCoro::Task<T> awaitKeepingAlive(SharedFuture<T> future, [[maybe_unused]] Subscription keepAlive) {
  co_return co_await future;
}

// container.future(p): the member stays alive (it has a listener) until the outcome is known.
template <typename T, typename P>
QCoro::Task<T> futureIn(const P& provider, ProviderContainer& container) {
  ProviderElement& element = provider.target(container);
  Subscription keepAlive = listenSource(
      provider, container, nullptr, [](const auto&, const auto&) {}, false, [](std::exception_ptr) {});
  element.rethrowIfError();
  return awaitKeepingAlive<T>(futureSourceOf<T>(element).tracker().future(), std::move(keepAlive));
}

// ref.future(p): `owner` is rebuilt when p's future is replaced (a new build after a settled one, a new
// event).
template <typename T, typename P>
QCoro::Task<T> futureFrom(const P& provider, ProviderElement& owner) {
  ProviderElement& element = provider.target(owner.container());
  element.ensureFresh();
  FutureTracker<T>& tracker = futureSourceOf<T>(element).tracker();
  ProviderElement* dependent = &owner;
  owner.own(element.attach(makeDerivedEntry<quint64>(
                               element, [&tracker] { return tracker.generation(); },
                               [dependent](const auto&, const auto&) { dependent->markDirty(); },
                               [dependent](std::exception_ptr) { dependent->markDirty(); }),
                           &owner));
  element.rethrowIfError();
  return tracker.future().toTask();
}

}  // namespace halvoren::foundation::detail
