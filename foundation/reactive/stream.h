// Stream<T>: a sequence of events (values, errors, completion) delivered to listeners on the UI thread.
//
// A StreamController owns the producing side; its stream() is handed out. Broadcast streams (the default)
// take any number of listeners and replay nothing; single-subscription streams take one listener and keep
// events added before it arrives. Events reach listeners on a later event-loop turn, in the order they were
// added (a "sync" controller delivers at once; transformations use it to add no extra turn).
//
//   StreamController<int> counts;                      // broadcast
//   Subscription s = counts.stream().map([](int n) { return n * 2; })
//                        .listen([](int n) { qDebug() << n; });
//   counts.add(21);                                    // prints 42 on the next turn
//
// setOnListen / setOnCancel let a producer start work when the first listener arrives and stop it when the
// last one leaves (watched queries, combined streams). A value added once is shared by every listener it
// reaches (each gets it by const reference). UI thread only. Copies of a controller or a stream share one
// state.
#pragma once

#include "foundation/async/debug_print.h"
#include "foundation/async/error.h"
#include "foundation/async/future_state.h"
#include "foundation/async/microtask.h"
#include "foundation/reactive/subscription.h"

#include "foundation/async/task.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace halvoren::foundation {

template <typename T>
class Stream;
template <typename T>
class StreamController;

struct StreamOptions {
  bool broadcast = true;
  bool sync = false;
};

namespace detail {

// The stream's machinery, written once for every value type: values travel as shared, type-erased pointers,
// and only the typed ends (adding a value, calling a listener with it) are templates.
struct ErasedStreamEvent {
  enum class Kind { Data, Error, Done } kind = Kind::Data;
  std::shared_ptr<const void> value;  // Data only: the value, shared by every listener it goes to
  std::exception_ptr error;
};

class ErasedStreamCore;

class ErasedStreamListener final : public SubscriptionImpl,
                                   public std::enable_shared_from_this<ErasedStreamListener> {
 public:
  std::function<void(const void*)> onData;
  std::function<void(std::exception_ptr)> onError;
  std::function<void()> onDone;
  // Strong: a subscription keeps its stream (and a derived stream's whole chain) alive even when nobody
  // else holds the Stream handle. Cancelling breaks the cycle with the core's listener list.
  std::shared_ptr<ErasedStreamCore> core;

  void cancel() override;
  bool isActive() const override { return active_; }
  void pause() override;
  void resume() override;
  bool isPaused() const override { return pauses_ > 0; }

  void deliver(const ErasedStreamEvent& event);

 private:
  void flushBuffer();
  void dispatch(const ErasedStreamEvent& event);

  bool active_ = true;
  int pauses_ = 0;
  std::deque<ErasedStreamEvent> buffer_;
};

class ErasedStreamCore : public std::enable_shared_from_this<ErasedStreamCore> {
 public:
  explicit ErasedStreamCore(StreamOptions options) : options_(options) {}

  std::function<void()> onListen;
  std::function<void()> onCancel;
  std::function<void()> onPause;
  std::function<void()> onResume;

  bool isBroadcast() const { return options_.broadcast; }
  bool isClosed() const { return closed_; }
  bool hasListener() const { return !listeners_.empty(); }

  // Throws StateError once the stream is closed.
  void add(ErasedStreamEvent event);
  void addError(std::exception_ptr error) {
    add({ErasedStreamEvent::Kind::Error, nullptr, std::move(error)});
  }
  void addDone() { add({ErasedStreamEvent::Kind::Done, nullptr, nullptr}); }

  Subscription listen(std::function<void(const void*)> onData,
                      std::function<void(std::exception_ptr)> onError, std::function<void()> onDone);

  void removeListener(ErasedStreamListener* listener);
  void listenerPaused();
  void listenerResumed();

 private:
  StreamOptions options_;
  bool closed_ = false;
  bool listenedOnce_ = false;
  std::vector<std::shared_ptr<ErasedStreamListener>> listeners_;
  std::vector<ErasedStreamEvent> pending_;
};

// The typed face of the core: what adds a T and what hands a listener its T.
template <typename T>
class StreamCore final : public ErasedStreamCore {
 public:
  using ErasedStreamCore::ErasedStreamCore;

  void addValue(T value) {
    add({ErasedStreamEvent::Kind::Data, std::make_shared<const T>(std::move(value)), nullptr});
  }

  Subscription listenTyped(std::function<void(const T&)> onData,
                           std::function<void(std::exception_ptr)> onError, std::function<void()> onDone) {
    std::function<void(const void*)> erased;
    if (onData) {
      erased = [f = std::move(onData)](const void* value) { f(*static_cast<const T*>(value)); };
    }
    return listen(std::move(erased), std::move(onError), std::move(onDone));
  }
};

}  // namespace detail

template <typename T>
class Stream {
 public:
  using value_type = T;

  // A stream that never emits.
  Stream() = default;
  explicit Stream(std::shared_ptr<detail::StreamCore<T>> core) : core_(std::move(core)) {}

  // Without onError, an error event is printed with the "[stream]" prefix.
  [[nodiscard]] Subscription listen(std::function<void(const T&)> onData,
                                    std::function<void(std::exception_ptr)> onError = {},
                                    std::function<void()> onDone = {}) const {
    if (!core_) return Subscription();
    return core_->listenTyped(std::move(onData), std::move(onError), std::move(onDone));
  }

  bool isBroadcast() const { return !core_ || core_->isBroadcast(); }

  // Each value passed through `f`.
  template <typename F>
  auto map(F f) const {
    using R = std::decay_t<std::invoke_result_t<F&, const T&>>;
    return transform<R>([f = std::move(f)](auto& out, const T& value) mutable { out.add(f(value)); });
  }

  // Only the values for which `pred` holds.
  template <typename F>
  Stream<T> where(F pred) const {
    return transform<T>([pred = std::move(pred)](auto& out, const T& value) mutable {
      if (pred(value)) out.add(value);
    });
  }

  // Drops a value equal (==) to the one delivered just before it.
  Stream<T> distinct() const {
    auto last = std::make_shared<std::optional<T>>();
    return transform<T>([last](auto& out, const T& value) {
      if (*last && **last == value) return;
      *last = value;
      out.add(value);
    });
  }

  // The first value; throws the first error, or StateError when the stream closes without a value.
  QCoro::Task<T> first() const { return firstOf(*this); }

  // A derived stream: `step(out, value)` decides what reaches `out` (a sync controller, so no extra turn).
  // The source is listened to while the derived stream has listeners.
  template <typename R, typename Step>
  Stream<R> transform(Step step) const;

 private:
  static QCoro::Task<T> firstOf(Stream<T> stream) {
    auto state = std::make_shared<detail::FutureState<T>>();
    Subscription sub = stream.listen(
        [state](const T& value) { state->setValue(value); },
        [state](std::exception_ptr error) { state->setError(std::move(error)); },
        [state] { state->setError(std::make_exception_ptr(StateError(QStringLiteral("No element")))); });
    co_await detail::SettledAwaiter<T>(state);
    sub.cancel();
    co_return state->get();
  }

  std::shared_ptr<detail::StreamCore<T>> core_;
};

template <typename T>
class StreamController {
 public:
  explicit StreamController(StreamOptions options = {})
      : core_(std::make_shared<detail::StreamCore<T>>(options)) {}
  static StreamController single(bool sync = false) { return StreamController({false, sync}); }

  Stream<T> stream() const { return Stream<T>(core_); }

  void add(T value) { core_->addValue(std::move(value)); }
  void addError(std::exception_ptr error) { core_->addError(std::move(error)); }
  void close() {
    if (!core_->isClosed()) core_->addDone();
  }

  bool isClosed() const { return core_->isClosed(); }
  bool hasListener() const { return core_->hasListener(); }

  void setOnListen(std::function<void()> f) { core_->onListen = std::move(f); }
  void setOnCancel(std::function<void()> f) { core_->onCancel = std::move(f); }
  void setOnPause(std::function<void()> f) { core_->onPause = std::move(f); }
  void setOnResume(std::function<void()> f) { core_->onResume = std::move(f); }

 private:
  std::shared_ptr<detail::StreamCore<T>> core_;
};

namespace detail {
// The sink a transformation step writes to; holds its stream weakly so that no cycle keeps it alive.
template <typename R>
class StreamSink {
 public:
  explicit StreamSink(std::weak_ptr<StreamCore<R>> core) : core_(std::move(core)) {}
  void add(R value) {
    if (auto c = core_.lock(); c && !c->isClosed()) c->addValue(std::move(value));
  }
  void addError(std::exception_ptr error) {
    if (auto c = core_.lock(); c && !c->isClosed()) c->addError(std::move(error));
  }
  void close() {
    if (auto c = core_.lock(); c && !c->isClosed()) c->addDone();
  }

 private:
  std::weak_ptr<StreamCore<R>> core_;
};
}  // namespace detail

template <typename T>
template <typename R, typename Step>
Stream<R> Stream<T>::transform(Step step) const {
  auto out = std::make_shared<detail::StreamCore<R>>(StreamOptions{isBroadcast(), true});
  auto source = *this;
  auto upstream = std::make_shared<Subscription>();
  auto sharedStep = std::make_shared<Step>(std::move(step));
  std::weak_ptr<detail::StreamCore<R>> weakOut = out;
  out->onListen = [source, upstream, sharedStep, weakOut] {
    detail::StreamSink<R> sink(weakOut);
    *upstream = source.listen([sink, sharedStep](const T& value) mutable { (*sharedStep)(sink, value); },
                              [sink](std::exception_ptr error) mutable { sink.addError(std::move(error)); },
                              [sink]() mutable { sink.close(); });
  };
  out->onCancel = [upstream] { upstream->cancel(); };
  out->onPause = [upstream] { upstream->pause(); };
  out->onResume = [upstream] { upstream->resume(); };
  return Stream<R>(out);
}

}  // namespace halvoren::foundation
