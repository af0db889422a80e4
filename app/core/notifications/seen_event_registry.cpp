#include "app/core/notifications/seen_event_registry.h"

#include "foundation/async/spawn.h"

namespace halvoren {

void SeenEventRegistry::note(QString eventId, bool shown) {
  waiting_.append(SeenEventMark{std::move(eventId), shown, clock_->nowMs()});
  if (waiting_.size() == 1) writeTimer_ = clock_->singleShot(kWriteDelay, [this] { write(); });
}

void SeenEventRegistry::write() {
  QList<SeenEventMark> marks = std::move(waiting_);
  waiting_.clear();
  foundation::spawn(dao_->markAll(std::move(marks)), QStringLiteral("[SeenEvents]"));
}

}  // namespace halvoren
