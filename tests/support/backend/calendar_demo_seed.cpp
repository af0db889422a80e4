#include "tests/support/backend/calendar_demo_seed.h"

#include "foundation/async/clock.h"
#include "tests/support/backend/backend_call.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QTimeZone>

#include <algorithm>
#include <cstdio>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::DateTime;
using foundation::Json;

namespace {

QSet<qint64> calendarSeedIds(const Json& object, const char* key) {
  QSet<qint64> ids;
  for (const qint64 id : jsonIntList(object, key).value_or(QList<qint64>())) ids.insert(id);
  return ids;
}

// The day a seed names relative to `today`: {"days": n} or {"weekday": "SUNDAY", "weeks": n}.
QDate calendarSeedDay(const Json& at, QDate today) {
  if (const auto weekday = jsonText(at, "weekday")) {
    const QDate monday = today.addDays(-(today.dayOfWeek() - 1));
    return monday.addDays(7 * jsonInt(at, "weeks").value_or(0) + weekdayNumber(*weekday) - 1);
  }
  return today.addDays(jsonInt(at, "days").value_or(0));
}

DateTime calendarSeedInstant(const Json& at, QDate today, const QTimeZone& zone) {
  const QTime time = QTime::fromString(jsonText(at, "time").value_or(u"00:00"_s), u"HH:mm"_s);
  return DateTime::fromMillisecondsSinceEpoch(
      QDateTime(calendarSeedDay(at, today), time, zone).toMSecsSinceEpoch(), true);
}

}  // namespace

bool loadCalendarDemoSeed(CalendarStore& store) {
  QFile file(QStringLiteral(HALVOREN_TEST_BACKEND_DATA_DIR "/demo_calendar.json"));
  Json data;
  try {
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot be read");
    data = foundation::parseJson(file.readAll());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "[test-backend] demo_calendar.json: %s\n", e.what());
    return false;
  }
  const QTimeZone zone = QTimeZone::systemTimeZone();
  const QString zoneId = QString::fromUtf8(QTimeZone::systemTimeZoneId());
  const DateTime now = store.state().clock.now();
  const QDate today = QDateTime::fromMSecsSinceEpoch(now.microsecondsSinceEpoch() / 1000, zone).date();
  const DateTime seededAt = now - std::chrono::hours(24 * 90);

  for (const Json& seed : data.value("calendars", Json::array())) {
    BackendCalendar calendar;
    calendar.id = jsonInt(seed, "id").value_or(0);
    calendar.workspaceId = jsonInt(seed, "workspaceId").value_or(0);
    calendar.ownerType = jsonText(seed, "ownerType").value_or(u"WORKSPACE"_s);
    calendar.ownerId = jsonInt(seed, "ownerId");
    calendar.name = jsonText(seed, "name").value_or(QString());
    calendar.color = jsonText(seed, "color");
    calendar.policyMode = jsonText(seed, "policyMode").value_or(u"MEMBERS"_s);
    calendar.isArchived = jsonBool(seed, "archived").value_or(false);
    calendar.viewers = calendarSeedIds(seed, "viewers");
    calendar.editors = calendarSeedIds(seed, "editors");
    calendar.createdAt = seededAt;
    store.nextCalendarId = std::max(store.nextCalendarId, calendar.id + 1);
    store.calendars.emplace(calendar.id, std::move(calendar));
  }
  for (const Json& seed : data.value("settings", Json::array())) {
    BackendCalendarSettings settings;
    settings.enabled = jsonBool(seed, "enabled").value_or(true);
    settings.colorOverride = jsonText(seed, "colorOverride");
    settings.notificationsEnabled = jsonBool(seed, "notificationsEnabled").value_or(true);
    store.settings.insert({jsonInt(seed, "calendarId").value_or(0), jsonInt(seed, "userId").value_or(0)},
                          settings);
  }
  for (const Json& seed : data.value("audiences", Json::array())) {
    BackendAudience audience;
    audience.id = jsonInt(seed, "id").value_or(0);
    audience.workspaceId = jsonInt(seed, "workspaceId").value_or(0);
    audience.name = jsonText(seed, "name").value_or(QString());
    audience.spec = seed.value("spec", Json::object());
    audience.isArchived = jsonBool(seed, "archived").value_or(false);
    audience.createdAt = seededAt;
    store.nextAudienceId = std::max(store.nextAudienceId, audience.id + 1);
    store.audiences.emplace(audience.id, std::move(audience));
  }
  for (const Json& seed : data.value("events", Json::array())) {
    BackendCalendarEvent event;
    event.id = jsonInt(seed, "id").value_or(0);
    event.calendarId = jsonInt(seed, "calendarId").value_or(0);
    event.title = jsonText(seed, "title").value_or(QString());
    event.description = jsonText(seed, "description");
    event.location = jsonText(seed, "location");
    event.timezone = zoneId;
    event.allDay = jsonBool(seed, "allDay").value_or(false);
    event.startsAt = calendarSeedInstant(seed.value("start", Json::object()), today, zone);
    if (seed.contains("end"))
      event.endsAt = calendarSeedInstant(seed["end"], today, zone);
    else if (const auto minutes = jsonInt(seed, "minutes"))
      event.endsAt = event.startsAt + std::chrono::minutes(*minutes);
    event.reminderOffsets = jsonIntList(seed, "reminders").value_or(QList<qint64>());
    if (const auto it = seed.find("recurrence"); it != seed.end()) {
      Json rule = *it;
      if (rule.contains("until")) {
        const QDate last = calendarSeedDay(rule["until"], today);
        rule["until"] = wireTime(DateTime::fromMillisecondsSinceEpoch(
            QDateTime(last, QTime(23, 59, 59), zone).toMSecsSinceEpoch(), true));
      }
      event.recurrence = BackendCalendarRepeat::fromJson(rule, nullptr);
    }
    for (const Json& skip : seed.value("skip", Json::array()))
      event.exdates.append(calendarSeedInstant(skip, today, zone));
    event.masterEventId = jsonInt(seed, "masterEventId");
    if (seed.contains("slot")) event.recurrenceId = calendarSeedInstant(seed["slot"], today, zone);
    if (seed.contains("deadline"))
      event.registrationDeadline = calendarSeedInstant(seed["deadline"], today, zone);
    event.capacity = jsonInt(seed, "capacity");
    if (seed.contains("registration")) event.registration = seed["registration"];
    event.createdBy = 102;
    event.createdAt = seededAt;
    event.updatedAt = seededAt;
    store.nextEventId = std::max(store.nextEventId, event.id + 1);
    store.events.emplace(event.id, std::move(event));
  }
  return !store.calendars.empty();
}

}  // namespace halvoren::testing
