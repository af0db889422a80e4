// CalendarStore: the calendars of the local test backend: who owns each (a person, a group, a ministry, the
// church), who sees it and who may add events to it, each member's own settings of it (shown, colour,
// notifications), the events with their repeat rules, skipped dates and one-occurrence overrides, the feed
// links of each member and the workspaces' saved audiences; with the JSON forms the calendar routes answer
// with and the merged occurrences of a window.
//
//   CalendarStore calendars(core, members);
//   Json occurrences = calendars.occurrencesJson(userId, workspaceId, from, to, /*personalOnly=*/false);
//   calendars.deleteEvent(event, u"THIS_AND_FUTURE"_s, recurrenceId);
//
// Times are kept in UTC; repeats expand in the event's own time zone (calendar_recurrence.h). An occurrence
// is named "<eventId>-<start in ms>" for a series ("<eventId>" for a single event); an override carries the
// name of the slot it fills. "calendar:calendar:manage" or "calendar:event:create" lets a member add events
// to every calendar they see. Test equipment; UI thread only; the state and member routes outlive it.
#pragma once

#include "tests/support/backend/backend_state.h"
#include "tests/support/backend/calendar_recurrence.h"
#include "tests/support/backend/workspace_member_routes.h"

#include "foundation/json/json.h"
#include "foundation/time/date_time.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>

#include <map>
#include <optional>

namespace halvoren::testing {

struct BackendCalendar {
  qint64 id = 0;
  qint64 workspaceId = 0;
  QString ownerType;  // USER, GROUP, MINISTRY, WORKSPACE
  std::optional<qint64> ownerId;
  QString name;
  std::optional<QString> color;
  QString policyMode;  // OWNER, MEMBERS, MANAGERS
  bool isArchived = false;
  // Who sees it; everyone of the workspace when empty.
  QSet<qint64> viewers;
  // Who may add events to it (beyond the calendar permissions).
  QSet<qint64> editors;
  foundation::DateTime createdAt;
};

struct BackendCalendarSettings {
  bool enabled = true;
  std::optional<QString> colorOverride;
  bool notificationsEnabled = true;
};

struct BackendCalendarEvent {
  qint64 id = 0;
  qint64 calendarId = 0;
  QString title;
  std::optional<QString> description;
  std::optional<QString> location;
  foundation::DateTime startsAt;  // UTC
  std::optional<foundation::DateTime> endsAt;
  QString timezone;
  bool allDay = false;
  QList<qint64> reminderOffsets;
  std::optional<BackendCalendarRepeat> recurrence;
  QList<foundation::DateTime> exdates;  // UTC starts of the series left out
  std::optional<foundation::Json> audience;
  // An override of one occurrence: its series and the start of the slot it fills.
  std::optional<qint64> masterEventId;
  std::optional<foundation::DateTime> recurrenceId;
  std::optional<foundation::DateTime> registrationDeadline;
  std::optional<qint64> capacity;
  std::optional<foundation::Json> registration;
  qint64 createdBy = 0;
  foundation::DateTime createdAt;
  foundation::DateTime updatedAt;
};

struct BackendCalendarFeed {
  qint64 id = 0;
  qint64 userId = 0;
  qint64 workspaceId = 0;
  QString scope;  // ALL or CALENDAR
  std::optional<qint64> calendarId;
  std::optional<QString> label;
  QString token;
  foundation::DateTime createdAt;
  std::optional<foundation::DateTime> lastUsedAt;
};

struct BackendAudience {
  qint64 id = 0;
  qint64 workspaceId = 0;
  QString name;
  foundation::Json spec;
  bool isArchived = false;
  foundation::DateTime createdAt;
};

class CalendarStore {
 public:
  static constexpr int maxFeedsPerUser = 20;
  // The widest window the merged view answers.
  static constexpr int maxWindowDays = 400;

  CalendarStore(BackendState& state, WorkspaceMemberRoutes& members) : state_(state), members_(members) {}

  BackendState& state() { return state_; }

  std::map<qint64, BackendCalendar> calendars;
  std::map<qint64, BackendCalendarEvent> events;
  QHash<std::pair<qint64, qint64>, BackendCalendarSettings> settings;  // (calendar, user)
  std::map<qint64, BackendCalendarFeed> feeds;
  std::map<qint64, BackendAudience> audiences;
  QSet<qint64> disabledWorkspaces;
  qint64 nextCalendarId = 1;
  qint64 nextEventId = 1;
  qint64 nextFeedId = 1;
  qint64 nextAudienceId = 1;

  BackendCalendar* findCalendar(qint64 calendarId);
  BackendCalendarEvent* findEvent(qint64 eventId);
  // A member sees the calendars open to the workspace and those that name them; one who manages the
  // workspace's calendars also every calendar of the workspace that is not someone else's own.
  bool sees(const BackendCalendar& calendar, qint64 userId, qint64 workspaceId) const;
  // The calendars a member belongs to (the "personal" scope): their own, the workspace's, and those that name
  // them as a viewer or an editor.
  bool belongsTo(const BackendCalendar& calendar, qint64 userId, qint64 workspaceId) const;
  bool mayAddEvents(const BackendCalendar& calendar, qint64 userId, qint64 workspaceId) const;
  // The member's settings of the calendar; none until they changed one.
  std::optional<BackendCalendarSettings> settingsOf(qint64 calendarId, qint64 userId) const;

  // The series an event belongs to: itself, or the event it overrides.
  const BackendCalendarEvent& seriesOf(const BackendCalendarEvent& event) const;
  // OCCURRENCE, THIS_AND_FUTURE or SERIES; false when the scope needs a recurrence id the call lacks.
  bool deleteEvent(qint64 eventId, const QString& scope,
                   const std::optional<foundation::DateTime>& recurrenceId);

  foundation::Json calendarJson(const BackendCalendar& calendar, qint64 userId, qint64 workspaceId) const;
  foundation::Json settingsJson(qint64 calendarId, qint64 userId) const;
  foundation::Json eventJson(const BackendCalendarEvent& event) const;
  // Every occurrence of the calendars the member sees (only those they belong to with `personalOnly`) that
  // overlaps [from, to], by start.
  foundation::Json occurrencesJson(qint64 userId, qint64 workspaceId, const foundation::DateTime& from,
                                   const foundation::DateTime& to, bool personalOnly) const;
  foundation::Json feedJson(const BackendCalendarFeed& feed) const;
  foundation::Json audienceJson(const BackendAudience& audience) const;
  // The feed's calendars as text/calendar, for the feed address: one calendar, or for ALL every calendar
  // the member sees and has not hidden.
  QByteArray feedCalendarText(const BackendCalendarFeed& feed) const;

  // Every calendar and event as tests look at them, with the starts of each series over the next year.
  foundation::Json inspect() const;

 private:
  QTimeZone zoneOf(const BackendCalendarEvent& event) const;

  BackendState& state_;
  WorkspaceMemberRoutes& members_;
};

}  // namespace halvoren::testing
