#include "tests/support/backend/calendar_store.h"

#include "foundation/async/clock.h"

#include <QtCore/QDateTime>
#include <QtCore/QRegularExpression>

#include <algorithm>
#include <chrono>
#include <functional>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::DateTime;
using foundation::Json;

namespace {

qint64 calendarMsOf(const DateTime& instant) { return instant.microsecondsSinceEpoch() / 1000; }

QString calendarSlotName(qint64 seriesId, const DateTime& start) {
  return QString::number(seriesId) + u'-' + QString::number(calendarMsOf(start));
}

// The iCalendar form of an instant: 20250601T170000Z.
QByteArray calendarIcsTime(const DateTime& instant) {
  return instant.toUtc().toQDateTime().toString(u"yyyyMMdd'T'HHmmss'Z'"_s).toLatin1();
}

QByteArray calendarIcsText(const QString& text) {
  QString escaped = text;
  escaped.replace(u'\\', u"\\\\"_s).replace(u';', u"\\;"_s).replace(u',', u"\\,"_s).replace(u'\n', u"\\n"_s);
  return escaped.toUtf8();
}

}  // namespace

BackendCalendar* CalendarStore::findCalendar(qint64 calendarId) {
  const auto it = calendars.find(calendarId);
  return it == calendars.end() ? nullptr : &it->second;
}

BackendCalendarEvent* CalendarStore::findEvent(qint64 eventId) {
  const auto it = events.find(eventId);
  return it == events.end() ? nullptr : &it->second;
}

bool CalendarStore::sees(const BackendCalendar& calendar, qint64 userId, qint64 workspaceId) const {
  if (calendar.workspaceId != workspaceId || !state_.membership(userId, workspaceId)) return false;
  if (calendar.viewers.isEmpty() || calendar.viewers.contains(userId)) return true;
  const bool someonesOwn = calendar.ownerType == u"USER" && calendar.ownerId != userId;
  return !someonesOwn && members_.permissionsOf(userId, workspaceId).contains(u"calendar:calendar:manage"_s);
}

bool CalendarStore::belongsTo(const BackendCalendar& calendar, qint64 userId, qint64 workspaceId) const {
  if (!sees(calendar, userId, workspaceId)) return false;
  if (calendar.ownerType == u"USER") return calendar.ownerId == userId;
  return calendar.ownerType == u"WORKSPACE" || calendar.viewers.contains(userId) ||
         calendar.editors.contains(userId);
}

bool CalendarStore::mayAddEvents(const BackendCalendar& calendar, qint64 userId, qint64 workspaceId) const {
  if (!sees(calendar, userId, workspaceId) || calendar.isArchived) return false;
  if (calendar.editors.contains(userId)) return true;
  const QStringList codes = members_.permissionsOf(userId, workspaceId);
  return codes.contains(u"calendar:calendar:manage"_s) || codes.contains(u"calendar:event:create"_s);
}

std::optional<BackendCalendarSettings> CalendarStore::settingsOf(qint64 calendarId, qint64 userId) const {
  const auto it = settings.constFind({calendarId, userId});
  if (it == settings.constEnd()) return std::nullopt;
  return *it;
}

const BackendCalendarEvent& CalendarStore::seriesOf(const BackendCalendarEvent& event) const {
  if (event.masterEventId) {
    const auto it = events.find(*event.masterEventId);
    if (it != events.end()) return it->second;
  }
  return event;
}

QTimeZone CalendarStore::zoneOf(const BackendCalendarEvent& event) const {
  const QTimeZone zone(event.timezone.toUtf8());
  return zone.isValid() ? zone : QTimeZone::utc();
}

bool CalendarStore::deleteEvent(qint64 eventId, const QString& scope,
                                const std::optional<DateTime>& recurrenceId) {
  BackendCalendarEvent* event = findEvent(eventId);
  if (!event) return false;
  const qint64 seriesId = seriesOf(*event).id;
  BackendCalendarEvent& series = events.at(seriesId);
  auto eraseOverrides = [&](const std::function<bool(const DateTime&)>& which) {
    for (auto it = events.begin(); it != events.end();) {
      const BackendCalendarEvent& e = it->second;
      if (e.masterEventId == seriesId && e.recurrenceId && which(*e.recurrenceId))
        it = events.erase(it);
      else
        ++it;
    }
  };
  std::optional<DateTime> slot = recurrenceId ? std::optional(recurrenceId->toUtc()) : std::nullopt;
  if (!slot && event->masterEventId) slot = event->recurrenceId;
  if (!series.recurrence || scope == u"SERIES") {
    eraseOverrides([](const DateTime&) { return true; });
    events.erase(seriesId);
    return true;
  }
  if (!slot) return false;
  if (scope == u"OCCURRENCE") {
    if (!series.exdates.contains(*slot)) series.exdates.append(*slot);
    eraseOverrides([&](const DateTime& at) { return at == *slot; });
    series.updatedAt = state_.clock.now();
    return true;
  }
  // THIS_AND_FUTURE: the series ends just before the slot; from its first occurrence on, nothing is left.
  if (!series.startsAt.isBefore(*slot)) {
    eraseOverrides([](const DateTime&) { return true; });
    events.erase(seriesId);
    return true;
  }
  series.recurrence->until = *slot - std::chrono::seconds(1);
  series.exdates.erase(std::remove_if(series.exdates.begin(), series.exdates.end(),
                                      [&](const DateTime& at) { return !at.isBefore(*slot); }),
                       series.exdates.end());
  eraseOverrides([&](const DateTime& at) { return !at.isBefore(*slot); });
  series.updatedAt = state_.clock.now();
  return true;
}

Json CalendarStore::settingsJson(qint64 calendarId, qint64 userId) const {
  const BackendCalendarSettings s = settingsOf(calendarId, userId).value_or(BackendCalendarSettings{});
  Json json = Json::object();
  json["calendarId"] = calendarId;
  json["enabled"] = s.enabled;
  if (s.colorOverride) json["colorOverride"] = wireText(*s.colorOverride);
  json["notificationsEnabled"] = s.notificationsEnabled;
  return json;
}

Json CalendarStore::calendarJson(const BackendCalendar& calendar, qint64 userId, qint64 workspaceId) const {
  Json json = Json::object();
  json["id"] = calendar.id;
  Json owner = Json::object();
  owner["type"] = wireText(calendar.ownerType);
  if (calendar.ownerId) owner["id"] = *calendar.ownerId;
  json["owner"] = owner;
  json["name"] = wireText(calendar.name);
  if (calendar.color) json["color"] = wireText(*calendar.color);
  json["visibility"] = Json::object();
  json["eventCreatePolicy"] = Json{{"mode", wireText(calendar.policyMode)}};
  if (settingsOf(calendar.id, userId)) json["settings"] = settingsJson(calendar.id, userId);
  json["canCreateEvents"] = mayAddEvents(calendar, userId, workspaceId);
  json["isArchived"] = calendar.isArchived;
  if (calendar.isArchived) json["archivedAt"] = wireTime(calendar.createdAt + std::chrono::hours(24));
  json["createdAt"] = wireTime(calendar.createdAt);
  json["updatedAt"] = wireTime(calendar.createdAt);
  return json;
}

Json CalendarStore::eventJson(const BackendCalendarEvent& event) const {
  Json json = Json::object();
  json["id"] = event.id;
  json["calendarId"] = event.calendarId;
  json["title"] = wireText(event.title);
  if (event.description) json["description"] = wireText(*event.description);
  if (event.location) json["location"] = wireText(*event.location);
  json["startsAt"] = wireTime(event.startsAt);
  if (event.endsAt) json["endsAt"] = wireTime(*event.endsAt);
  json["timezone"] = wireText(event.timezone);
  json["allDay"] = event.allDay;
  if (!event.reminderOffsets.isEmpty()) {
    json["reminderOffsetMinutes"] =
        *std::min_element(event.reminderOffsets.begin(), event.reminderOffsets.end());
    Json offsets = Json::array();
    for (const qint64 minutes : event.reminderOffsets) offsets.push_back(minutes);
    json["reminderOffsetsMinutes"] = offsets;
  }
  if (event.recurrence) json["recurrence"] = event.recurrence->toJson();
  if (!event.exdates.isEmpty()) {
    Json dates = Json::array();
    for (const DateTime& at : event.exdates) dates.push_back(wireTime(at));
    json["exdates"] = dates;
  }
  if (event.audience) json["audience"] = *event.audience;
  if (event.masterEventId) json["masterEventId"] = *event.masterEventId;
  if (event.recurrenceId) json["recurrenceId"] = wireTime(*event.recurrenceId);
  if (event.registrationDeadline) json["registrationDeadline"] = wireTime(*event.registrationDeadline);
  if (event.capacity) json["capacity"] = *event.capacity;
  if (event.registration) json["registration"] = *event.registration;
  json["isArchived"] = false;
  json["createdAt"] = wireTime(event.createdAt);
  json["updatedAt"] = wireTime(event.updatedAt);
  return json;
}

Json CalendarStore::occurrencesJson(qint64 userId, qint64 workspaceId, const DateTime& from,
                                    const DateTime& to, bool personalOnly) const {
  struct Found {
    DateTime start;
    QString id;
    Json json;
  };
  QList<Found> found;
  QSet<QString> overridden;
  for (const auto& [id, event] : events) {
    if (event.masterEventId && event.recurrenceId)
      overridden.insert(calendarSlotName(*event.masterEventId, *event.recurrenceId));
  }
  for (const auto& [id, event] : events) {
    const auto calendarIt = calendars.find(event.calendarId);
    if (calendarIt == calendars.end()) continue;
    const BackendCalendar& calendar = calendarIt->second;
    if (calendar.isArchived || !sees(calendar, userId, workspaceId)) continue;
    if (personalOnly && !belongsTo(calendar, userId, workspaceId)) continue;
    const std::optional<BackendCalendarSettings> own = settingsOf(calendar.id, userId);
    const std::optional<QString> color = own && own->colorOverride ? own->colorOverride : calendar.color;
    const std::chrono::microseconds length =
        event.endsAt ? *event.endsAt - event.startsAt : std::chrono::microseconds(0);
    auto add = [&](const DateTime& start, const QString& occurrenceId, const std::optional<DateTime>& slot,
                   bool isOverride) {
      const DateTime end = event.endsAt && slot && !isOverride
                               ? occurrenceEnd(event.startsAt, *event.endsAt, start, zoneOf(event))
                               : start + length;
      if (to.isBefore(start) || end.isBefore(from)) return;
      Json json = Json::object();
      json["occurrenceId"] = wireText(occurrenceId);
      json["calendarId"] = calendar.id;
      json["calendarName"] = wireText(calendar.name);
      if (color) json["color"] = wireText(*color);
      json["eventId"] = event.id;
      json["title"] = wireText(event.title);
      if (event.description) json["description"] = wireText(*event.description);
      if (event.location) json["location"] = wireText(*event.location);
      json["occurrenceStart"] = wireTime(start);
      if (event.endsAt) json["occurrenceEnd"] = wireTime(end);
      json["timezone"] = wireText(event.timezone);
      json["allDay"] = event.allDay;
      json["isOverride"] = isOverride;
      if (event.masterEventId) json["masterEventId"] = *event.masterEventId;
      if (slot) json["recurrenceId"] = wireTime(*slot);
      if (event.audience) json["audience"] = *event.audience;
      found.append(Found{start, occurrenceId, std::move(json)});
    };
    if (event.masterEventId) {
      if (!event.recurrenceId || !events.count(*event.masterEventId)) continue;
      add(event.startsAt, calendarSlotName(*event.masterEventId, *event.recurrenceId), event.recurrenceId,
          true);
    } else if (event.recurrence) {
      // An occurrence that starts before the window may reach into it (a day longer across a clock change).
      const DateTime earliest = from - length - std::chrono::hours(24);
      for (const DateTime& start :
           expandSeries(event.startsAt, zoneOf(event), *event.recurrence, earliest, to)) {
        if (event.exdates.contains(start)) continue;
        const QString name = calendarSlotName(event.id, start);
        if (overridden.contains(name)) continue;
        add(start, name, start, false);
      }
    } else {
      add(event.startsAt, QString::number(event.id), std::nullopt, false);
    }
  }
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    if (a.start != b.start) return a.start.isBefore(b.start);
    return a.id < b.id;
  });
  Json items = Json::array();
  for (Found& one : found) items.push_back(std::move(one.json));
  return items;
}

Json CalendarStore::feedJson(const BackendCalendarFeed& feed) const {
  Json json = Json::object();
  json["id"] = feed.id;
  json["scope"] = wireText(feed.scope);
  if (feed.calendarId) {
    json["calendarId"] = *feed.calendarId;
    const auto it = calendars.find(*feed.calendarId);
    if (it != calendars.end()) json["calendarName"] = wireText(it->second.name);
  }
  if (feed.label) json["label"] = wireText(*feed.label);
  const QString path = u"/calendar-feeds/"_s + feed.token + u".ics"_s;
  json["feedUrl"] = wireText(state_.baseUrl + path);
  QString webcal = state_.baseUrl;
  webcal.replace(QRegularExpression(u"^https?://"_s), u"webcal://"_s);
  json["webcalUrl"] = wireText(webcal + path);
  json["createdAt"] = wireTime(feed.createdAt);
  json["lastUsedAt"] = feed.lastUsedAt ? wireTime(*feed.lastUsedAt) : Json(nullptr);
  return json;
}

Json CalendarStore::audienceJson(const BackendAudience& audience) const {
  Json json = Json::object();
  json["id"] = audience.id;
  json["name"] = wireText(audience.name);
  json["spec"] = audience.spec;
  json["isArchived"] = audience.isArchived;
  if (audience.isArchived) json["archivedAt"] = wireTime(audience.createdAt + std::chrono::hours(24));
  json["createdAt"] = wireTime(audience.createdAt);
  json["updatedAt"] = wireTime(audience.createdAt);
  return json;
}

QByteArray CalendarStore::feedCalendarText(const BackendCalendarFeed& feed) const {
  const DateTime now = state_.clock.now();
  const Json items = occurrencesJson(feed.userId, feed.workspaceId, now - std::chrono::hours(24 * 30),
                                     now + std::chrono::hours(24 * 180), false);
  QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Halvoren test backend//EN\r\n";
  for (const Json& item : items) {
    const qint64 calendarId = item.value("calendarId", qint64(0));
    if (feed.calendarId && calendarId != *feed.calendarId) continue;
    const std::optional<BackendCalendarSettings> own = settingsOf(calendarId, feed.userId);
    if (!feed.calendarId && own && !own->enabled) continue;
    const DateTime start = DateTime::parse(foundation::jsonString(item["occurrenceStart"]));
    text += "BEGIN:VEVENT\r\nUID:" + QByteArray::fromStdString(item["occurrenceId"].get<std::string>()) +
            "@halvoren-test\r\nDTSTART:" + calendarIcsTime(start) + "\r\n";
    if (item.contains("occurrenceEnd"))
      text +=
          "DTEND:" + calendarIcsTime(DateTime::parse(foundation::jsonString(item["occurrenceEnd"]))) + "\r\n";
    text += "SUMMARY:" + calendarIcsText(foundation::jsonString(item["title"])) + "\r\nEND:VEVENT\r\n";
  }
  return text + "END:VCALENDAR\r\n";
}

Json CalendarStore::inspect() const {
  Json out = Json::object();
  Json calendarList = Json::array();
  for (const auto& [id, calendar] : calendars) {
    calendarList.push_back(Json{{"id", id},
                                {"workspaceId", calendar.workspaceId},
                                {"name", wireText(calendar.name)},
                                {"ownerType", wireText(calendar.ownerType)},
                                {"isArchived", calendar.isArchived}});
  }
  out["calendars"] = calendarList;
  Json eventList = Json::array();
  const DateTime horizon = state_.clock.now() + std::chrono::hours(24 * 366);
  for (const auto& [id, event] : events) {
    Json json = eventJson(event);
    if (event.recurrence) {
      Json starts = Json::array();
      for (const DateTime& start :
           expandSeries(event.startsAt, zoneOf(event), *event.recurrence, event.startsAt, horizon)) {
        if (!event.exdates.contains(start)) starts.push_back(wireTime(start));
      }
      json["starts"] = starts;
    }
    eventList.push_back(json);
  }
  out["events"] = eventList;
  Json feedList = Json::array();
  for (const auto& [id, feed] : feeds) feedList.push_back(feedJson(feed));
  out["feeds"] = feedList;
  return out;
}

}  // namespace halvoren::testing
