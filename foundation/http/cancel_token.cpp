#include "foundation/http/cancel_token.h"

#include <map>

namespace halvoren::foundation {

struct CancelToken::State {
  bool cancelled = false;
  std::optional<QString> reason;
  quint64 nextId = 1;
  std::map<quint64, std::function<void()>> listeners;
};

CancelToken::CancelToken() : state_(std::make_shared<State>()) {}

void CancelToken::cancel(QString reason) {
  if (state_->cancelled) return;
  state_->cancelled = true;
  if (!reason.isEmpty()) state_->reason = std::move(reason);
  // A listener may drop registrations (its own or others'); run from a detached copy.
  auto listeners = std::move(state_->listeners);
  state_->listeners.clear();
  for (auto& [id, listener] : listeners) listener();
}

bool CancelToken::isCancelled() const { return state_->cancelled; }

std::optional<QString> CancelToken::reason() const { return state_->reason; }

CancelToken::Registration CancelToken::onCancel(std::function<void()> listener) const {
  if (state_->cancelled) {
    listener();
    return Registration();
  }
  const quint64 id = state_->nextId++;
  state_->listeners.emplace(id, std::move(listener));
  return Registration(std::weak_ptr<void>(state_), id);
}

CancelToken::Registration& CancelToken::Registration::operator=(Registration&& other) noexcept {
  if (this != &other) {
    reset();
    token_ = std::move(other.token_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

CancelToken::Registration::~Registration() { reset(); }

void CancelToken::Registration::reset() {
  if (auto state = std::static_pointer_cast<CancelToken::State>(token_.lock())) state->listeners.erase(id_);
  token_.reset();
  id_ = 0;
}

}  // namespace halvoren::foundation
