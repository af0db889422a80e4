#include "foundation/async/fake_clock.h"

#include "foundation/async/microtask.h"

#include <QtCore/QCoreApplication>

namespace halvoren::foundation {

struct FakeClock::Entry {
  Duration period{0};  // zero: one-shot
  std::function<void()> callback;
  bool active = true;
};

class FakeClock::State final : public TimerState {
 public:
  explicit State(std::weak_ptr<Entry> entry) : entry_(std::move(entry)) {}
  void cancel() override {
    if (auto e = entry_.lock()) {
      e->active = false;
      e->callback = nullptr;
    }
  }
  bool isActive() const override {
    auto e = entry_.lock();
    return e && e->active;
  }

 private:
  std::weak_ptr<Entry> entry_;
};

FakeClock::FakeClock(DateTime start)
    : now_(start.toUtc()),
      entries_(std::make_shared<std::map<std::pair<qint64, quint64>, std::shared_ptr<Entry>>>()) {}

Timer FakeClock::singleShot(Duration delay, std::function<void()> callback) {
  auto entry = std::make_shared<Entry>();
  entry->callback = std::move(callback);
  const qint64 due = elapsed_.count() + std::max<qint64>(0, delay.count());
  entries_->emplace(std::make_pair(due, nextSeq_++), entry);
  return Timer(std::make_unique<State>(entry));
}

Timer FakeClock::periodic(Duration period, std::function<void()> callback) {
  auto entry = std::make_shared<Entry>();
  entry->period = std::max(period, Duration(1));
  entry->callback = std::move(callback);
  entries_->emplace(std::make_pair(elapsed_.count() + entry->period.count(), nextSeq_++), entry);
  return Timer(std::make_unique<State>(entry));
}

void FakeClock::flushMicrotasks() {
  do {
    drainMicrotasks();
    QCoreApplication::sendPostedEvents();
  } while (hasPendingMicrotasks());
}

void FakeClock::fireUntil(Duration target) {
  flushMicrotasks();
  for (;;) {
    auto it = entries_->begin();
    while (it != entries_->end() && !it->second->active) it = entries_->erase(it);
    if (it == entries_->end() || it->first.first > target.count()) break;

    const qint64 due = it->first.first;
    auto entry = it->second;
    entries_->erase(it);
    now_ = now_.addMicroseconds((due - elapsed_.count()) * 1000);
    elapsed_ = Duration(due);
    if (entry->period.count() > 0) {
      entries_->emplace(std::make_pair(due + entry->period.count(), nextSeq_++), entry);
    } else {
      entry->active = false;
    }
    auto callback = entry->callback;  // the callback may cancel its own timer
    if (callback) callback();
    flushMicrotasks();
  }
  if (target > elapsed_) {
    now_ = now_.addMicroseconds((target - elapsed_).count() * 1000);
    elapsed_ = target;
  }
  flushMicrotasks();
}

void FakeClock::advance(Duration d) { fireUntil(elapsed_ + std::max(d, Duration(0))); }

bool FakeClock::advanceToNextTimer() {
  auto next = nextTimerIn();
  if (!next) return false;
  advance(*next);
  return true;
}

int FakeClock::pendingTimerCount() const {
  int n = 0;
  for (const auto& [key, entry] : *entries_) n += entry->active ? 1 : 0;
  return n;
}

std::optional<Duration> FakeClock::nextTimerIn() const {
  for (const auto& [key, entry] : *entries_) {
    if (entry->active) return Duration(key.first) - elapsed_;
  }
  return std::nullopt;
}

}  // namespace halvoren::foundation
