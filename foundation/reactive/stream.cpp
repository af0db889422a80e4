#include "foundation/reactive/stream.h"

namespace halvoren::foundation::detail {

void ErasedStreamListener::cancel() {
  if (!active_) return;
  active_ = false;
  buffer_.clear();
  if (auto c = std::exchange(core, nullptr)) c->removeListener(this);
}

void ErasedStreamListener::pause() {
  if (!active_) return;
  if (pauses_++ == 0 && core) core->listenerPaused();
}

void ErasedStreamListener::resume() {
  if (!active_ || pauses_ == 0) return;
  if (--pauses_ > 0) return;
  if (!buffer_.empty()) {
    postMicrotask([self = shared_from_this()] { self->flushBuffer(); });
  }
  if (core) core->listenerResumed();
}

void ErasedStreamListener::deliver(const ErasedStreamEvent& event) {
  if (!active_) return;
  if (pauses_ > 0 || !buffer_.empty()) {
    buffer_.push_back(event);
    return;
  }
  dispatch(event);
}

void ErasedStreamListener::flushBuffer() {
  while (active_ && pauses_ == 0 && !buffer_.empty()) {
    auto event = std::move(buffer_.front());
    buffer_.pop_front();
    dispatch(event);
  }
}

void ErasedStreamListener::dispatch(const ErasedStreamEvent& event) {
  auto self = shared_from_this();  // a callback may cancel this listener
  switch (event.kind) {
    case ErasedStreamEvent::Kind::Data:
      if (onData) onData(event.value.get());
      break;
    case ErasedStreamEvent::Kind::Error:
      if (onError) {
        onError(event.error);
      } else {
        debugPrint(QStringLiteral("[stream] unhandled error: ") + describeException(event.error));
      }
      break;
    case ErasedStreamEvent::Kind::Done: {
      auto done = std::move(onDone);
      cancel();
      if (done) done();
      break;
    }
  }
}

void ErasedStreamCore::add(ErasedStreamEvent event) {
  if (closed_) throw StateError(QStringLiteral("Cannot add events to a closed stream"));
  if (event.kind == ErasedStreamEvent::Kind::Done) closed_ = true;
  if (!options_.broadcast && !listenedOnce_) {
    pending_.push_back(std::move(event));  // kept for the one listener to come
    return;
  }
  const auto listeners = listeners_;
  for (const auto& listener : listeners) {
    if (options_.sync) {
      listener->deliver(event);
    } else {
      postMicrotask([listener, event] { listener->deliver(event); });
    }
  }
}

Subscription ErasedStreamCore::listen(std::function<void(const void*)> onData,
                                      std::function<void(std::exception_ptr)> onError,
                                      std::function<void()> onDone) {
  if (!options_.broadcast && listenedOnce_) {
    throw StateError(QStringLiteral("Stream has already been listened to"));
  }
  listenedOnce_ = true;
  auto listener = std::make_shared<ErasedStreamListener>();
  listener->onData = std::move(onData);
  listener->onError = std::move(onError);
  listener->onDone = std::move(onDone);
  listener->core = shared_from_this();

  auto pending = std::move(pending_);
  pending_.clear();
  if (closed_ && options_.broadcast) {
    listener->core = nullptr;  // never in the listener list
    postMicrotask([listener] { listener->deliver({ErasedStreamEvent::Kind::Done, nullptr, nullptr}); });
    return Subscription(listener);
  }
  listeners_.push_back(listener);
  for (auto& event : pending) {
    postMicrotask([listener, event] { listener->deliver(event); });
  }
  if (listeners_.size() == 1 && onListen) onListen();
  return Subscription(listener);
}

void ErasedStreamCore::removeListener(ErasedStreamListener* listener) {
  auto it = std::find_if(listeners_.begin(), listeners_.end(),
                         [listener](const auto& l) { return l.get() == listener; });
  if (it == listeners_.end()) return;
  listeners_.erase(it);
  if (listeners_.empty() && onCancel) {
    auto keep = shared_from_this();
    onCancel();
  }
}

void ErasedStreamCore::listenerPaused() {
  if (!options_.broadcast && onPause) onPause();
}

void ErasedStreamCore::listenerResumed() {
  if (!options_.broadcast && onResume) onResume();
}

}  // namespace halvoren::foundation::detail
