#include "app/core/storage/db/daos/seen/seen_events_dao.h"
#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/tables/app_seen_events.h"

namespace halvoren {

using namespace Qt::StringLiterals;
using foundation::InsertMode;
using foundation::SqlConnection;
using foundation::SqlExpr;
using foundation::SqlValue;

SeenEventsDao::SeenEventsDao(std::shared_ptr<AppDatabase> database) : database_(std::move(database)) {}

void SeenEventsDao::markReceivedLiveSync(SqlConnection& c, const QString& eventId, qint64 nowMs) const {
  c.insert(database_->appSeenEvents(), AppSeenEventsCompanion::insert(eventId, kReceivedLive, nowMs),
           InsertMode::orIgnore);
}

bool SeenEventsDao::markShownSync(SqlConnection& c, const QString& eventId, qint64 nowMs) const {
  return c.transaction([&] {
    if (stateOfSync(c, eventId) == kShown) return false;
    c.insert(database_->appSeenEvents(), AppSeenEventsCompanion::insert(eventId, kShown, nowMs),
             InsertMode::orReplace);
    return true;
  });
}

std::optional<int> SeenEventsDao::stateOfSync(SqlConnection& c, const QString& eventId) const {
  const auto rows =
      c.selectRows(database_->appSeenEvents(), SqlExpr(u"\"event_id\" = ?"_s, {SqlValue(eventId)}), {}, 1);
  if (rows.isEmpty()) return std::nullopt;
  return static_cast<int>(rows.first().state);
}

void SeenEventsDao::clearAllSync(SqlConnection& c) const { c.deleteWhere(database_->appSeenEvents()); }

QCoro::Task<> SeenEventsDao::markReceivedLive(QString eventId, qint64 nowMs) {
  auto job = [dao = *this, eventId, nowMs](SqlConnection& c) { dao.markReceivedLiveSync(c, eventId, nowMs); };
  co_await database_->run(job);
}

QCoro::Task<bool> SeenEventsDao::markShown(QString eventId, qint64 nowMs) {
  auto job = [dao = *this, eventId, nowMs](SqlConnection& c) { return dao.markShownSync(c, eventId, nowMs); };
  co_return co_await database_->run(job);
}

QCoro::Task<> SeenEventsDao::markAll(QList<SeenEventMark> marks) {
  auto job = [dao = *this, marks = std::move(marks)](SqlConnection& c) {
    c.transaction([&] {
      for (const SeenEventMark& mark : marks) {
        if (mark.shown) {
          dao.markShownSync(c, mark.eventId, mark.atMs);
        } else {
          dao.markReceivedLiveSync(c, mark.eventId, mark.atMs);
        }
      }
    });
  };
  co_await database_->run(job);
}

QCoro::Task<std::optional<int>> SeenEventsDao::stateOf(QString eventId) {
  auto job = [dao = *this, eventId](SqlConnection& c) { return dao.stateOfSync(c, eventId); };
  co_return co_await database_->run(job);
}

QCoro::Task<> SeenEventsDao::clearAll() {
  auto job = [dao = *this](SqlConnection& c) { dao.clearAllSync(c); };
  co_await database_->run(job);
}

}  // namespace halvoren
