// SeenEventRegistry: records, for the chat controller, which messages reached the client live and which were
// shown to the user, in the seen events table (ids "msg:" + message id).
//
//   auto registry = ref.read(seenEventRegistryProvider);
//   registry->noteShown(id);                 // or noteReceivedLive(id), as the chat is on screen or not
//
// The marks of a second are written together, in one transaction, a second after the first of them: a busy
// chat brings a message every few tens of milliseconds, and a commit of its own for each (a journal made,
// synced and removed) cost more than the rest of the message's way to the database. A mark still waiting when
// the registry goes (sign-out) is not written; nothing reads the table before its write. Database failures
// are printed (foundation::spawn). UI thread only.
#pragma once

#include "app/core/storage/db/daos/seen/seen_events_dao.h"

#include "foundation/async/clock.h"
#include "foundation/async/timer.h"

#include <QtCore/QList>

#include <chrono>
#include <memory>

namespace halvoren {

class SeenEventRegistry {
 public:
  static constexpr std::chrono::milliseconds kWriteDelay{1000};

  SeenEventRegistry(std::shared_ptr<SeenEventsDao> dao, std::shared_ptr<foundation::Clock> clock)
      : dao_(std::move(dao)), clock_(std::move(clock)) {}

  // "msg:" + message id.
  static QString messageEventId(qint64 messageId) {
    return QStringLiteral("msg:") + QString::number(messageId);
  }

  // Notes (id, received live, now), written unless the id already has a row.
  void noteReceivedLive(QString eventId) { note(std::move(eventId), false); }
  // Notes (id, shown, now), written unless it is already shown.
  void noteShown(QString eventId) { note(std::move(eventId), true); }

 private:
  void note(QString eventId, bool shown);
  void write();

  std::shared_ptr<SeenEventsDao> dao_;
  std::shared_ptr<foundation::Clock> clock_;
  QList<SeenEventMark> waiting_;
  foundation::Timer writeTimer_;
};

}  // namespace halvoren
