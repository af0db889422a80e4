// SeenEventRegistry: records, for the chat controller, which messages reached the client live and which were
// shown to the user, in the seen events table (ids "msg:" + message id).
//
//   auto registry = ref.read(seenEventRegistryProvider);
//   co_await (gate.isViewing(chatId) ? registry->markShown(id) : registry->markReceivedLive(id));
//
// Stateless apart from its DAO and clock; database failures reach the caller. UI thread only.
#pragma once

#include "app/core/storage/db/daos/seen/seen_events_dao.h"

#include "foundation/async/clock.h"

#include "foundation/async/task.h"

#include <memory>

namespace halvoren {

class SeenEventRegistry {
 public:
  SeenEventRegistry(std::shared_ptr<SeenEventsDao> dao, std::shared_ptr<foundation::Clock> clock)
      : dao_(std::move(dao)), clock_(std::move(clock)) {}

  // "msg:" + message id.
  static QString messageEventId(qint64 messageId) {
    return QStringLiteral("msg:") + QString::number(messageId);
  }

  // Writes (id, received live, now) unless the id already has a row.
  QCoro::Task<> markReceivedLive(QString eventId) {
    return dao_->markReceivedLive(std::move(eventId), clock_->nowMs());
  }
  // Writes (id, shown, now) unless it is already shown.
  QCoro::Task<> markShown(QString eventId);

 private:
  std::shared_ptr<SeenEventsDao> dao_;
  std::shared_ptr<foundation::Clock> clock_;
};

}  // namespace halvoren
