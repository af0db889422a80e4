#include "app/core/uploads/upload_slot_pool.h"

#include "app/core/uploads/upload_cancelled.h"

#include "foundation/async/completer.h"

#include <deque>

namespace halvoren {

struct UploadSlotPool::Slot::State {
  int size = 0;
  int inUse = 0;
  bool closed = false;
  std::deque<foundation::Completer<>> waiters;
};

UploadSlotPool::UploadSlotPool(int size) : state_(std::make_shared<Slot::State>()) { state_->size = size; }

UploadSlotPool::Slot& UploadSlotPool::Slot::operator=(Slot&& other) noexcept {
  if (this != &other) {
    release();
    state_ = std::move(other.state_);
  }
  return *this;
}

UploadSlotPool::Slot::~Slot() { release(); }

void UploadSlotPool::Slot::release() {
  auto state = std::exchange(state_, nullptr);
  if (!state) return;
  // The slot passes straight to the first waiter, so the count stays.
  while (!state->waiters.empty()) {
    foundation::Completer<> next = state->waiters.front();
    state->waiters.pop_front();
    if (next.tryComplete()) return;
  }
  --state->inUse;
}

QCoro::Task<UploadSlotPool::Slot> UploadSlotPool::acquire() {
  auto state = state_;
  if (state->closed) throw UploadCancelled();
  if (state->inUse < state->size && state->waiters.empty()) {
    ++state->inUse;
    co_return Slot(state);
  }
  foundation::Completer<> turn;
  state->waiters.push_back(turn);
  co_await turn.future();
  co_return Slot(state);
}

void UploadSlotPool::close() {
  state_->closed = true;
  auto waiters = std::exchange(state_->waiters, {});
  for (auto& waiter : waiters) waiter.tryCompleteError(std::make_exception_ptr(UploadCancelled()));
}

int UploadSlotPool::inUse() const { return state_->inUse; }
int UploadSlotPool::waiting() const { return int(state_->waiters.size()); }

}  // namespace halvoren
