// SeenEventsDao: the delivery state of live events (`seen_events`), per event id ("msg:" + message id for a
// chat message): received live (0) or shown to the user (1). A shown event never goes back.
//
//   co_await seen->markReceivedLive(u"msg:41"_s, clock.nowMs());
//   bool wrote = co_await seen->markShown(u"msg:41"_s, clock.nowMs());   // false when it was already shown
//   std::optional<int> state = co_await seen->stateOf(u"msg:41"_s);
//   co_await seen->markAll({{u"msg:42"_s, true, nowMs}, {u"msg:43"_s, false, nowMs}});
//
// Stateless; catches nothing. The *Sync members run on the database worker inside a caller's closure; the
// awaitable ones are UI-thread only. The object must outlive the calls it serves.
#pragma once

#include "foundation/sql/sql_connection.h"

#include "foundation/async/task.h"

#include <QtCore/QList>

#include <memory>
#include <optional>

namespace halvoren {

namespace foundation {
class Clock;
}  // namespace foundation

class AppDatabase;

// One event's delivery state, noted at `atMs`, for a write of several together.
struct SeenEventMark {
  QString eventId;
  bool shown = false;
  qint64 atMs = 0;
  bool operator==(const SeenEventMark&) const = default;
};

class SeenEventsDao {
 public:
  static constexpr int kReceivedLive = 0;
  static constexpr int kShown = 1;

  explicit SeenEventsDao(std::shared_ptr<AppDatabase> database);

  // Records the event as received live at `nowMs`; an event that has a row, in either state, stays as it is.
  void markReceivedLiveSync(foundation::SqlConnection& c, const QString& eventId, qint64 nowMs) const;
  // One transaction: false and no write when the event is already shown; otherwise the row becomes
  // (shown, `nowMs`) and the result is true. Of two calls for one event exactly one writes.
  bool markShownSync(foundation::SqlConnection& c, const QString& eventId, qint64 nowMs) const;
  std::optional<int> stateOfSync(foundation::SqlConnection& c, const QString& eventId) const;
  void clearAllSync(foundation::SqlConnection& c) const;

  QCoro::Task<> markReceivedLive(QString eventId, qint64 nowMs);
  QCoro::Task<bool> markShown(QString eventId, qint64 nowMs);
  // The marks in order, in one transaction, each as markShown or markReceivedLive would write it.
  QCoro::Task<> markAll(QList<SeenEventMark> marks);
  QCoro::Task<std::optional<int>> stateOf(QString eventId);
  QCoro::Task<> clearAll();

 private:
  std::shared_ptr<AppDatabase> database_;
};

}  // namespace halvoren
