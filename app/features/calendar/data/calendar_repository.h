// CalendarRepository: the one gateway of the calendar to the calendar and calendar-feed REST families. It
// turns replies into calendar records (every instant received in local time, feed subscription times
// excepted), sends every instant in UTC, and turns every HTTP failure into a CalendarException; any other
// error passes through unchanged.
//
//   std::shared_ptr<CalendarRepository> repo = ref.watch(calendarRepositoryProvider);
//   QList<CalendarOccurrence> month = co_await repo->getMergedEvents(window.start, showAll, window.end);
//   co_await repo->deleteEvent(eventId, occurrence.recurrenceId, EventDeleteScope::thisAndFuture);
//
// The two paged lists (calendars here, audiences in AudienceRepository) read pages of 100 one after another,
// at most ten; the calendars' listing fails with a StateError when the session changed between its pages
// (they name no workspace, so the pages after a switch are another workspace's). A single-record reply without a body is a plain Error, not a CalendarException. An update can
// also clear fields and move the event to another calendar (CalendarEventPatch); the reply must show every
// such change, or the update fails with CalendarException `unknown` rather than pass for a success. Keeps no
// state. UI thread only.
#pragma once

#include "app/core/auth/session_stamp.h"
#include "app/features/calendar/domain/calendar.h"
#include "app/features/calendar/domain/calendar_event_detail.h"
#include "app/features/calendar/domain/calendar_feed_subscription.h"
#include "app/features/calendar/domain/calendar_occurrence.h"
#include "app/features/calendar/domain/event_delete_scope.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"
#include "foundation/time/date_time.h"
#include "halvoren_api/model/calendars_models.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren::foundation {
class HttpClient;
}  // namespace halvoren::foundation

namespace halvoren {

// What a partial update changes beyond the fields its request sets: fields to clear (sent as null) and a new
// calendar for the event (sent as "calendarId").
struct CalendarEventPatch {
  bool clearDescription = false;
  bool clearLocation = false;
  bool clearEndsAt = false;
  bool clearRecurrence = false;
  bool clearAudience = false;
  std::optional<qint64> calendarId;

  bool isEmpty() const { return *this == CalendarEventPatch{}; }
  bool operator==(const CalendarEventPatch&) const = default;
};

class CalendarRepository {
 public:
  static constexpr int kPageSize = 100;
  static constexpr int kMaxPages = 10;

  // Without a session the listings do not watch it.
  explicit CalendarRepository(std::shared_ptr<foundation::HttpClient> client, SessionSource session = {});

  QCoro::Task<CalendarEventDetail> getEvent(qint64 eventId);
  // `from` and `to` travel in UTC; scope "all" with `showAll`, else "personal". Empty without a body.
  QCoro::Task<QList<CalendarOccurrence>> getMergedEvents(foundation::DateTime from, bool showAll,
                                                         foundation::DateTime to);
  QCoro::Task<QList<Calendar>> listCalendars(bool showAll);

  QCoro::Task<QList<CalendarFeedSubscription>> listFeedSubscriptions();
  QCoro::Task<CalendarFeedSubscription> createFeedSubscription(CalendarFeedScope scope,
                                                               std::optional<qint64> calendarId,
                                                               std::optional<QString> label);
  QCoro::Task<> revokeFeedSubscription(qint64 feedId);

  QCoro::Task<CalendarEventDetail> createEvent(qint64 calendarId, api::CreateCalendarEventRequest request);
  QCoro::Task<CalendarEventDetail> updateEvent(qint64 eventId, api::UpdateCalendarEventRequest request,
                                               CalendarEventPatch patch = {});
  // `recurrenceId` (sent in UTC) only when given: without it no such parameter is sent.
  QCoro::Task<> deleteEvent(qint64 eventId, std::optional<foundation::DateTime> recurrenceId,
                            EventDeleteScope scope);

  QCoro::Task<api::CalendarUserSettings> updateSettings(qint64 calendarId,
                                                        api::UpdateCalendarSettingsRequest request);

 private:
  std::shared_ptr<foundation::HttpClient> client_;
  SessionSource session_;
};

// Over the shared HTTP client (watched: a replaced client gives a new repository). Auto-dispose.
extern const foundation::Provider<std::shared_ptr<CalendarRepository>> calendarRepositoryProvider;

}  // namespace halvoren
