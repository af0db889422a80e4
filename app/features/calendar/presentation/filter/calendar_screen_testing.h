// The calendar screens' test fixture: a ScreenFixture signed in, with the calendar REST answers built from
// small records (calendars, occurrences) and the member's permission codes, and a way to set both again.
//
//   class CalendarFilterSheetTest : public testing::CalendarScreenFixture {};
//   serveCalendars({calendarJson(1, "Worship")});
//   startCalendar();
//   auto* body = place(new CalendarFilterBody(*container_, {}));
//
// Tests only; UI thread.
#pragma once

#include "app/core/api/api_providers.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/ui/testing/screen_fixture_testing.h"
#include "app/features/membership/application/my_workspaces_providers.h"

#include "foundation/di/clock_provider.h"
#include "foundation/json/json.h"

#include <QtCore/QDateTime>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QTimeZone>

#include <vector>

namespace halvoren::testing {

struct CalendarSpec {
  qint64 id = 1;
  const char* name = "Calendar";
  const char* ownerType = "WORKSPACE";
  const char* color = nullptr;
  bool enabled = true;
  const char* colorOverride = nullptr;
  bool notifications = true;
  bool canCreate = false;
  bool archived = false;
};

inline foundation::Json calendarJson(const CalendarSpec& c) {
  foundation::Json settings = {
      {"calendarId", c.id}, {"enabled", c.enabled}, {"notificationsEnabled", c.notifications}};
  if (c.colorOverride) settings["colorOverride"] = c.colorOverride;
  foundation::Json json = {{"id", c.id},
                           {"owner", {{"type", c.ownerType}, {"id", 5}}},
                           {"name", c.name},
                           {"eventCreatePolicy", {{"mode", "MANAGERS"}}},
                           {"settings", settings},
                           {"canCreateEvents", c.canCreate},
                           {"isArchived", c.archived},
                           {"createdAt", "2025-01-01T10:00:00Z"},
                           {"updatedAt", "2025-01-01T10:00:00Z"}};
  if (c.color) json["color"] = c.color;
  return json;
}

struct OccurrenceSpec {
  const char* id = "o1";
  qint64 calendarId = 1;
  qint64 eventId = 10;
  const char* title = "Event";
  const char* start = "2026-01-01T10:00:00";  // local wall time
  const char* end = nullptr;
  const char* recurrenceId = nullptr;  // UTC
  bool allDay = false;
};

// Local wall times written as UTC instants of this machine's zone.
inline QString calendarTestInstant(const char* local) {
  const QDateTime wall = QDateTime::fromString(QString::fromLatin1(local), Qt::ISODate);
  return wall.toUTC().toString(Qt::ISODateWithMs);
}

inline foundation::Json occurrenceJson(const OccurrenceSpec& o) {
  foundation::Json json = {{"occurrenceId", o.id},
                           {"calendarId", o.calendarId},
                           {"eventId", o.eventId},
                           {"title", o.title},
                           {"occurrenceStart", calendarTestInstant(o.start).toStdString()},
                           {"allDay", o.allDay},
                           {"isOverride", false}};
  if (o.end) json["occurrenceEnd"] = calendarTestInstant(o.end).toStdString();
  if (o.recurrenceId) json["recurrenceId"] = o.recurrenceId;
  return json;
}

class CalendarScreenFixture : public ScreenFixture {
 protected:
  void serveCalendars(const std::vector<CalendarSpec>& calendars) {
    foundation::Json items = foundation::Json::array();
    for (const CalendarSpec& c : calendars) items.push_back(calendarJson(c));
    const int n = int(calendars.size());
    answer(QStringLiteral("GET /api/v1/calendars"),
           foundation::FakeReply::json(
               200, {{"success", true},
                     {"data", items},
                     {"error", nullptr},
                     {"meta", {{"requestId", "rq"}}},
                     {"pagination", {{"page", 0}, {"size", 100}, {"totalElements", n}, {"totalPages", 1}}}}));
  }
  void serveOccurrences(const std::vector<OccurrenceSpec>& occurrences) {
    foundation::Json items = foundation::Json::array();
    for (const OccurrenceSpec& o : occurrences) items.push_back(occurrenceJson(o));
    answer(QStringLiteral("GET /api/v1/calendar/events"), ok(items));
  }
  // A refusal or an acceptance of every settings change of `calendarId`.
  void serveSettings(qint64 calendarId, bool accepted) {
    const QString key = QStringLiteral("PATCH /api/v1/calendars/%1/settings").arg(calendarId);
    if (accepted)
      answer(key, ok({{"calendarId", calendarId}, {"enabled", true}, {"notificationsEnabled", true}}));
    else
      answer(key, refusal(500, "INTERNAL", "boom"));
  }

  void startCalendar(QSet<QString> permissions = {}, QSize size = QSize(420, 900),
                     std::vector<foundation::Override> extra = {}, const char* language = "en") {
    std::vector<foundation::Override> o;
    o.push_back(apiClientProvider.overrideWithValue(server_.client()));
    o.push_back(initialAuthStateProvider.overrideWithValue(AuthState::authenticated(QStringLiteral("12"))));
    o.push_back(foundation::clockProvider.overrideWithValue(sharedClock()));
    o.push_back(myWorkspacePermissionsProvider.overrideWithValue(std::move(permissions)));
    for (auto& e : extra) o.push_back(std::move(e));
    start(std::move(o), size, QLocale(QString::fromLatin1(language)));
  }
};

}  // namespace halvoren::testing
