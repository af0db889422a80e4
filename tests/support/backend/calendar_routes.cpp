#include "tests/support/backend/calendar_routes.h"

#include "foundation/async/clock.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimeZone>

#include <algorithm>
#include <chrono>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::DateTime;
using foundation::Json;

namespace {

// Query instants come as "2025-06-01 09:00:00.000Z"; bodies use the letter T.
std::optional<DateTime> calendarQueryInstant(const QString& text) {
  QString iso = text.trimmed();
  // A form-encoded query may still carry the blank as "+".
  if (iso.size() > 10 && (iso[10] == u' ' || iso[10] == u'+')) iso[10] = u'T';
  const std::optional<DateTime> parsed = DateTime::tryParse(iso);
  if (!parsed) return std::nullopt;
  return parsed->toUtc();
}

bool calendarIsNullAt(const Json& body, const char* key) {
  const auto it = body.find(key);
  return it != body.end() && it->is_null();
}

bool calendarHas(const Json& body, const char* key) { return body.find(key) != body.end(); }

bool calendarIsColorText(const QString& text) {
  static const QRegularExpression pattern(u"^#([0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})$"_s);
  return pattern.match(text).hasMatch();
}

}  // namespace

std::optional<BackendReply> CalendarRoutes::publicRoute(const BackendRequest& request) {
  static const QRegularExpression feedPath(u"^/calendar-feeds/([A-Za-z0-9]+)\\.ics$"_s);
  if (request.method != u"GET") return std::nullopt;
  const QRegularExpressionMatch match = feedPath.match(request.path);
  if (!match.hasMatch()) return std::nullopt;
  for (auto& [id, feed] : store_.feeds) {
    if (feed.token != match.captured(1)) continue;
    feed.lastUsedAt = state_.clock.now();
    return BackendState::raw("text/calendar; charset=utf-8", store_.feedCalendarText(feed));
  }
  return state_.fail(404, u"CALENDAR.NOT_FOUND"_s, u"No such feed"_s);
}

std::optional<BackendReply> CalendarRoutes::route(const BackendCall& call) {
  const QString& path = call.request().path;
  const bool ours = path == u"/api/v1/calendars" || path.startsWith(u"/api/v1/calendars/") ||
                    path.startsWith(u"/api/v1/calendar/") || path.startsWith(u"/api/v1/calendar-events/") ||
                    path == u"/api/v1/audiences";
  if (!ours) return std::nullopt;
  if (call.workspaceId() == 0 || !state_.membership(call.userId(), call.workspaceId()))
    return state_.fail(403, u"USER.NO_WORKSPACE"_s, u"Join a workspace first"_s);
  if (path == u"/api/v1/audiences") {
    if (call.match("GET", "audiences")) return listAudiences(call);
    return std::nullopt;
  }
  if (store_.disabledWorkspaces.contains(call.workspaceId()))
    return state_.fail(403, u"CALENDAR.MODULE_DISABLED"_s,
                       u"The calendar is not enabled for this workspace"_s);

  if (call.match("GET", "calendars")) return listCalendars(call);
  if (auto a = call.match("PATCH", "calendars/#/settings")) return updateSettings(call, a->id(0));
  if (auto a = call.match("POST", "calendars/#/events")) return createEvent(call, a->id(0));
  if (call.match("GET", "calendar/events")) return merged(call);
  if (call.match("GET", "calendar/feeds")) return listFeeds(call);
  if (call.match("POST", "calendar/feeds")) return createFeed(call);
  if (auto a = call.match("DELETE", "calendar/feeds/#")) return revokeFeed(call, a->id(0));
  if (auto a = call.match("GET", "calendar-events/#")) {
    BackendReply refusal;
    BackendCalendarEvent* event = visibleEvent(call, a->id(0), refusal);
    if (!event) return refusal;
    return state_.ok(store_.eventJson(*event));
  }
  if (auto a = call.match("PATCH", "calendar-events/#")) return updateEvent(call, a->id(0));
  if (auto a = call.match("DELETE", "calendar-events/#")) return deleteEvent(call, a->id(0));
  return std::nullopt;
}

BackendCalendarEvent* CalendarRoutes::visibleEvent(const BackendCall& call, qint64 eventId,
                                                   BackendReply& refusal) {
  BackendCalendarEvent* event = store_.findEvent(eventId);
  const BackendCalendar* calendar = event ? store_.findCalendar(event->calendarId) : nullptr;
  if (!calendar || !store_.sees(*calendar, call.userId(), call.workspaceId())) {
    refusal = state_.fail(404, u"CALENDAR.NOT_FOUND"_s, u"Event not found"_s);
    return nullptr;
  }
  return event;
}

BackendReply CalendarRoutes::listCalendars(const BackendCall& call) {
  const QString scope = call.query(u"scope"_s).value_or(u"all"_s);
  if (scope != u"all" && scope != u"personal")
    return state_.fail(400, u"REQUEST.INVALID"_s, u"scope is all or personal"_s);
  const bool archived = call.query(u"includeArchived"_s) == u"true"_s;
  const qint64 page = std::max<qint64>(0, call.queryInt(u"page"_s).value_or(0));
  const qint64 size = std::clamp<qint64>(call.queryInt(u"size"_s).value_or(pageLimit), 1, pageLimit);
  QList<const BackendCalendar*> shown;
  for (const auto& [id, calendar] : store_.calendars) {
    if (!store_.sees(calendar, call.userId(), call.workspaceId())) continue;
    if (calendar.isArchived && !archived) continue;
    if (scope == u"personal" && !store_.belongsTo(calendar, call.userId(), call.workspaceId())) continue;
    shown.append(&calendar);
  }
  Json items = Json::array();
  for (qint64 i = page * size; i < std::min<qint64>(shown.size(), (page + 1) * size); ++i)
    items.push_back(store_.calendarJson(*shown[i], call.userId(), call.workspaceId()));
  return state_.numberedPage(items, page, size, shown.size());
}

BackendReply CalendarRoutes::updateSettings(const BackendCall& call, qint64 calendarId) {
  const BackendCalendar* calendar = store_.findCalendar(calendarId);
  if (!calendar || !store_.sees(*calendar, call.userId(), call.workspaceId()))
    return state_.fail(404, u"CALENDAR.NOT_FOUND"_s, u"Calendar not found"_s);
  const Json body = call.body().value_or(Json::object());
  BackendCalendarSettings next =
      store_.settingsOf(calendarId, call.userId()).value_or(BackendCalendarSettings{});
  if (const auto enabled = jsonBool(body, "enabled")) next.enabled = *enabled;
  if (const auto notify = jsonBool(body, "notificationsEnabled")) next.notificationsEnabled = *notify;
  if (const auto color = jsonText(body, "colorOverride")) {
    if (color->isEmpty()) {
      next.colorOverride.reset();
    } else if (calendarIsColorText(*color)) {
      next.colorOverride = *color;
    } else {
      return state_.fail(400, u"REQUEST.INVALID"_s, u"colorOverride is a hex colour or empty"_s);
    }
  }
  store_.settings.insert({calendarId, call.userId()}, next);
  return state_.ok(store_.settingsJson(calendarId, call.userId()));
}

BackendReply CalendarRoutes::merged(const BackendCall& call) {
  const std::optional<DateTime> from = calendarQueryInstant(call.query(u"from"_s).value_or(QString()));
  const std::optional<DateTime> to = calendarQueryInstant(call.query(u"to"_s).value_or(QString()));
  const QString scope = call.query(u"scope"_s).value_or(QString());
  if (!from || !to || to->isBefore(*from) || (scope != u"all" && scope != u"personal"))
    return state_.fail(400, u"REQUEST.INVALID"_s, u"from, to and scope are required"_s);
  if (*to - *from > std::chrono::hours(24 * CalendarStore::maxWindowDays))
    return state_.fail(400, u"CALENDAR.WINDOW_TOO_LARGE"_s, u"Ask for at most 400 days"_s);
  return state_.ok(
      store_.occurrencesJson(call.userId(), call.workspaceId(), *from, *to, scope == u"personal"));
}

std::optional<BackendReply> CalendarRoutes::applyBody(const Json& body, BackendCalendarEvent& event,
                                                      bool creating) {
  auto invalid = [&](const QString& message) { return state_.fail(400, u"REQUEST.INVALID"_s, message); };
  if (creating || calendarHas(body, "title")) {
    const QString title = jsonText(body, "title").value_or(QString()).trimmed();
    if (title.isEmpty()) return invalid(u"title is required"_s);
    event.title = title;
  }
  for (const auto& [key, field] :
       {std::pair{"description", &event.description}, {"location", &event.location}}) {
    if (calendarIsNullAt(body, key)) field->reset();
    if (const auto text = jsonText(body, key))
      *field = text->trimmed().isEmpty() ? std::nullopt : std::optional(*text);
  }
  if (creating || calendarHas(body, "startsAt")) {
    const std::optional<DateTime> start =
        calendarQueryInstant(jsonText(body, "startsAt").value_or(QString()));
    if (!start) return invalid(u"startsAt is required"_s);
    event.startsAt = *start;
  }
  if (calendarIsNullAt(body, "endsAt")) event.endsAt.reset();
  if (calendarHas(body, "endsAt") && !calendarIsNullAt(body, "endsAt")) {
    const std::optional<DateTime> end = calendarQueryInstant(jsonText(body, "endsAt").value_or(QString()));
    if (!end) return invalid(u"endsAt is no date-time"_s);
    event.endsAt = *end;
  }
  if (event.endsAt && event.endsAt->isBefore(event.startsAt)) return invalid(u"endsAt is before startsAt"_s);
  if (const auto zone = jsonText(body, "timezone")) {
    if (!QTimeZone(zone->toUtf8()).isValid()) return invalid(u"Unknown time zone"_s);
    event.timezone = *zone;
  }
  if (const auto allDay = jsonBool(body, "allDay")) event.allDay = *allDay;
  if (const auto offsets = jsonIntList(body, "reminderOffsetsMinutes")) {
    QList<qint64> distinct;
    for (const qint64 minutes : *offsets) {
      if (minutes < 0) return invalid(u"A reminder comes before the start"_s);
      if (!distinct.contains(minutes)) distinct.append(minutes);
    }
    std::sort(distinct.begin(), distinct.end());
    event.reminderOffsets = distinct;
  } else if (const auto single = jsonInt(body, "reminderOffsetMinutes")) {
    event.reminderOffsets = {*single};
  }
  if (calendarIsNullAt(body, "recurrence")) event.recurrence.reset();
  if (const auto it = body.find("recurrence"); it != body.end() && !it->is_null()) {
    QString problem = u"recurrence is no object"_s;
    std::optional<BackendCalendarRepeat> rule = BackendCalendarRepeat::fromJson(*it, &problem);
    if (!rule) return state_.fail(400, u"CALENDAR.RECURRENCE_INVALID"_s, problem);
    if (rule->until && rule->until->isBefore(event.startsAt))
      return state_.fail(400, u"CALENDAR.RECURRENCE_INVALID"_s, u"until is before the start"_s);
    event.recurrence = rule;
  }
  if (const auto it = body.find("exdates"); it != body.end() && it->is_array()) {
    event.exdates.clear();
    for (const Json& at : *it) {
      const std::optional<DateTime> parsed =
          at.is_string() ? calendarQueryInstant(foundation::jsonString(at)) : std::nullopt;
      if (!parsed) return invalid(u"exdates holds no date-time"_s);
      event.exdates.append(*parsed);
    }
  }
  if (calendarIsNullAt(body, "audience")) event.audience.reset();
  if (const auto it = body.find("audience"); it != body.end() && it->is_object()) event.audience = *it;
  if (calendarIsNullAt(body, "registrationDeadline")) event.registrationDeadline.reset();
  if (const auto deadline = jsonText(body, "registrationDeadline"))
    event.registrationDeadline = calendarQueryInstant(*deadline);
  if (calendarIsNullAt(body, "capacity")) event.capacity.reset();
  if (const auto capacity = jsonInt(body, "capacity")) event.capacity = *capacity;
  return std::nullopt;
}

BackendReply CalendarRoutes::createEvent(const BackendCall& call, qint64 calendarId) {
  const BackendCalendar* calendar = store_.findCalendar(calendarId);
  if (!calendar || !store_.sees(*calendar, call.userId(), call.workspaceId()))
    return state_.fail(404, u"CALENDAR.NOT_FOUND"_s, u"Calendar not found"_s);
  if (!store_.mayAddEvents(*calendar, call.userId(), call.workspaceId()))
    return state_.fail(403, u"CALENDAR.FORBIDDEN"_s, u"You may not add events to this calendar"_s);
  const Json body = call.body().value_or(Json::object());
  BackendCalendarEvent event;
  event.calendarId = calendarId;
  event.timezone = QString::fromUtf8(QTimeZone::systemTimeZoneId());
  if (auto refusal = applyBody(body, event, true)) return *refusal;
  if (const auto master = jsonInt(body, "masterEventId")) {
    const BackendCalendarEvent* series = store_.findEvent(*master);
    const std::optional<DateTime> slot =
        calendarQueryInstant(jsonText(body, "recurrenceId").value_or(QString()));
    if (!series || series->calendarId != calendarId || !series->recurrence || !slot)
      return state_.fail(400, u"CALENDAR.RECURRENCE_INVALID"_s, u"An override names its series and slot"_s);
    event.masterEventId = *master;
    event.recurrenceId = *slot;
    event.recurrence.reset();
  }
  const DateTime now = state_.clock.now();
  event.id = store_.nextEventId++;
  event.createdBy = call.userId();
  event.createdAt = now;
  event.updatedAt = now;
  const qint64 id = event.id;
  store_.events.emplace(id, std::move(event));
  return state_.ok(store_.eventJson(store_.events.at(id)));
}

BackendReply CalendarRoutes::updateEvent(const BackendCall& call, qint64 eventId) {
  BackendReply refusal;
  BackendCalendarEvent* event = visibleEvent(call, eventId, refusal);
  if (!event) return refusal;
  const BackendCalendar* calendar = store_.findCalendar(event->calendarId);
  if (!store_.mayAddEvents(*calendar, call.userId(), call.workspaceId()) && event->createdBy != call.userId())
    return state_.fail(403, u"CALENDAR.FORBIDDEN"_s, u"You may not change this event"_s);
  const Json body = call.body().value_or(Json::object());
  BackendCalendarEvent changed = *event;
  if (auto bad = applyBody(body, changed, false)) return *bad;
  if (const auto target = jsonInt(body, "calendarId"); target && *target != event->calendarId) {
    const BackendCalendar* next = store_.findCalendar(*target);
    if (!next || !store_.sees(*next, call.userId(), call.workspaceId()))
      return state_.fail(404, u"CALENDAR.NOT_FOUND"_s, u"Calendar not found"_s);
    if (!store_.mayAddEvents(*next, call.userId(), call.workspaceId()))
      return state_.fail(403, u"CALENDAR.FORBIDDEN"_s, u"You may not add events to that calendar"_s);
    changed.calendarId = *target;
  }
  changed.updatedAt = state_.clock.now();
  *event = std::move(changed);
  // A series moved to another calendar takes its overrides along.
  for (auto& [id, other] : store_.events) {
    if (other.masterEventId == eventId) other.calendarId = event->calendarId;
  }
  return state_.ok(store_.eventJson(*event));
}

BackendReply CalendarRoutes::deleteEvent(const BackendCall& call, qint64 eventId) {
  BackendReply refusal;
  BackendCalendarEvent* event = visibleEvent(call, eventId, refusal);
  if (!event) return refusal;
  const BackendCalendar* calendar = store_.findCalendar(event->calendarId);
  if (!store_.mayAddEvents(*calendar, call.userId(), call.workspaceId()) && event->createdBy != call.userId())
    return state_.fail(403, u"CALENDAR.FORBIDDEN"_s, u"You may not delete this event"_s);
  const QString scope = call.query(u"scope"_s).value_or(QString());
  if (scope != u"OCCURRENCE" && scope != u"THIS_AND_FUTURE" && scope != u"SERIES")
    return state_.fail(400, u"REQUEST.INVALID"_s, u"scope is OCCURRENCE, THIS_AND_FUTURE or SERIES"_s);
  std::optional<DateTime> recurrenceId;
  if (const auto text = call.query(u"recurrenceId"_s)) {
    recurrenceId = calendarQueryInstant(*text);
    if (!recurrenceId) return state_.fail(400, u"REQUEST.INVALID"_s, u"recurrenceId is no date-time"_s);
  }
  if (!store_.deleteEvent(eventId, scope, recurrenceId))
    return state_.fail(400, u"CALENDAR.RECURRENCE_INVALID"_s, u"Name the occurrence with recurrenceId"_s);
  return state_.ok(nullptr);
}

BackendReply CalendarRoutes::listFeeds(const BackendCall& call) {
  Json items = Json::array();
  for (const auto& [id, feed] : store_.feeds) {
    if (feed.userId == call.userId() && feed.workspaceId == call.workspaceId())
      items.push_back(store_.feedJson(feed));
  }
  return state_.ok(Json{{"subscriptions", items}});
}

BackendReply CalendarRoutes::createFeed(const BackendCall& call) {
  const Json body = call.body().value_or(Json::object());
  const QString scope = jsonText(body, "scope").value_or(QString());
  const std::optional<qint64> calendarId = jsonInt(body, "calendarId");
  if (scope != u"ALL" && scope != u"CALENDAR")
    return state_.fail(400, u"REQUEST.INVALID"_s, u"scope is ALL or CALENDAR"_s);
  if ((scope == u"CALENDAR") != calendarId.has_value())
    return state_.fail(400, u"REQUEST.INVALID"_s, u"A calendar's feed names the calendar, and only it"_s);
  if (calendarId) {
    const BackendCalendar* calendar = store_.findCalendar(*calendarId);
    if (!calendar || !store_.sees(*calendar, call.userId(), call.workspaceId()))
      return state_.fail(404, u"CALENDAR.NOT_FOUND"_s, u"Calendar not found"_s);
  }
  const auto mine = std::count_if(store_.feeds.begin(), store_.feeds.end(),
                                  [&](const auto& entry) { return entry.second.userId == call.userId(); });
  if (mine >= CalendarStore::maxFeedsPerUser)
    return state_.fail(409, u"CALENDAR.FEED_LIMIT_REACHED"_s, u"You have too many feed links"_s);
  BackendCalendarFeed feed;
  feed.id = store_.nextFeedId++;
  feed.userId = call.userId();
  feed.workspaceId = call.workspaceId();
  feed.scope = scope;
  feed.calendarId = calendarId;
  const std::optional<QString> label = jsonText(body, "label");
  if (label && !label->trimmed().isEmpty()) feed.label = label->trimmed();
  feed.token = QString::number(QRandomGenerator::global()->generate64(), 36) + QString::number(feed.id, 36);
  feed.createdAt = state_.clock.now();
  const qint64 id = feed.id;
  store_.feeds.emplace(id, std::move(feed));
  return state_.ok(store_.feedJson(store_.feeds.at(id)));
}

BackendReply CalendarRoutes::revokeFeed(const BackendCall& call, qint64 feedId) {
  const auto it = store_.feeds.find(feedId);
  if (it == store_.feeds.end() || it->second.userId != call.userId())
    return state_.fail(404, u"CALENDAR.NOT_FOUND"_s, u"Feed not found"_s);
  store_.feeds.erase(it);
  return state_.ok(Json{{"revoked", true}});
}

BackendReply CalendarRoutes::listAudiences(const BackendCall& call) {
  const bool archived = call.query(u"includeArchived"_s) == u"true"_s;
  const qint64 page = std::max<qint64>(0, call.queryInt(u"page"_s).value_or(0));
  const qint64 size = std::clamp<qint64>(call.queryInt(u"size"_s).value_or(pageLimit), 1, pageLimit);
  QList<const BackendAudience*> shown;
  for (const auto& [id, audience] : store_.audiences) {
    if (audience.workspaceId != call.workspaceId() || (audience.isArchived && !archived)) continue;
    shown.append(&audience);
  }
  Json items = Json::array();
  for (qint64 i = page * size; i < std::min<qint64>(shown.size(), (page + 1) * size); ++i)
    items.push_back(store_.audienceJson(*shown[i]));
  return state_.numberedPage(items, page, size, shown.size());
}

}  // namespace halvoren::testing
