#include "app/core/notifications/seen_event_registry.h"

namespace halvoren {

QCoro::Task<> SeenEventRegistry::markShown(QString eventId) {
  auto dao = dao_;
  co_await dao->markShown(std::move(eventId), clock_->nowMs());
}

}  // namespace halvoren
