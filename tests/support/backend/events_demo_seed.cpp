#include "tests/support/backend/events_demo_seed.h"

#include "foundation/async/clock.h"
#include "tests/support/backend/backend_call.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QTimeZone>

#include <cstdio>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::DateTime;
using foundation::Json;

namespace {

struct EventsSeedClock {
  QTimeZone zone;
  QDate today;

  DateTime at(qint64 dayOffset, const QString& time) const {
    const QTime wall = QTime::fromString(time, u"HH:mm"_s);
    return DateTime::fromMillisecondsSinceEpoch(
        QDateTime(today.addDays(dayOffset), wall.isValid() ? wall : QTime(0, 0), zone).toMSecsSinceEpoch(),
        true);
  }
  // {"days": n, "time": "HH:mm"}
  DateTime at(const Json& moment) const {
    return at(jsonInt(moment, "days").value_or(0), jsonText(moment, "time").value_or(u"00:00"_s));
  }
};

Json eventsSeedMaterials(qint64 eventId, qint64 sessionId) {
  return Json::array(
      {{{"id", sessionId * 10 + 1},
        {"kind", "LINK"},
        {"title", "Reading list"},
        {"ordering", 0},
        {"url", "https://example.org/reading/" + std::to_string(sessionId)}},
       {{"id", sessionId * 10 + 2},
        {"kind", "FILE"},
        {"title", "Slides"},
        {"ordering", 1},
        {"mediaKey", "events/" + std::to_string(eventId) + "/" + std::to_string(sessionId) + "/slides.pdf"},
        {"fileName", "slides.pdf"},
        {"contentType", "application/pdf"},
        {"sizeBytes", 1536}}});
}

BackendEventSession eventsSeedSession(const Json& seed, const EventsSeedClock& clock, qint64 eventId) {
  BackendEventSession session;
  session.id = jsonInt(seed, "id").value_or(0);
  session.parentSessionId = jsonInt(seed, "parent");
  session.trackId = jsonInt(seed, "track");
  session.locationId = jsonInt(seed, "location");
  session.type = jsonText(seed, "type").value_or(u"PLENARY"_s);
  session.audience = jsonText(seed, "audience");
  session.title = jsonText(seed, "title").value_or(QString());
  session.description = jsonText(seed, "description");
  const qint64 day = jsonInt(seed, "day").value_or(0);
  session.startsAt = clock.at(day, jsonText(seed, "start").value_or(u"10:00"_s));
  session.endsAt = clock.at(day, jsonText(seed, "end").value_or(u"11:00"_s));
  session.speakerIds = jsonIntList(seed, "speakers").value_or(QList<qint64>());
  session.hostSpeakerIds = jsonIntList(seed, "hosts").value_or(QList<qint64>());
  session.streamUrl = jsonText(seed, "stream");
  if (jsonBool(seed, "materials").value_or(false))
    session.materials = eventsSeedMaterials(eventId, session.id);
  if (const auto it = seed.find("registration"); it != seed.end() && it->is_object()) {
    session.requiresRegistration = true;
    session.capacity = jsonInt(*it, "capacity");
    // Open since a week before the event unless the seed says otherwise; closed once the session starts.
    session.registrationOpensAt =
        it->contains("opens") ? clock.at((*it)["opens"]) : session.startsAt - std::chrono::hours(24 * 60);
    session.registrationClosesAt = it->contains("closes") ? clock.at((*it)["closes"]) : session.startsAt;
  }
  return session;
}

// A hall without photos gets one and a speaker without a photo gets a portrait, under `media` (the event's
// media folder), named as the pictures' routes draw them.
void withDemoPictures(Json& locations, Json& speakers, const QString& media) {
  for (Json& hall : locations) {
    if (!hall.is_object()) continue;
    const auto keys = hall.find("mediaKeys");
    if (keys != hall.end() && keys->is_array() && !keys->empty()) continue;
    const qint64 id = jsonInt(hall, "id").value_or(0);
    hall["mediaKeys"] = Json::array({(media + u"hall-%1-1.png"_s.arg(id)).toStdString()});
  }
  for (Json& speaker : speakers) {
    if (!speaker.is_object() || jsonText(speaker, "photoKey")) continue;
    const qint64 id = jsonInt(speaker, "id").value_or(0);
    speaker["photoKey"] = (media + u"speaker-%1.png"_s.arg(id)).toStdString();
  }
}

}  // namespace

bool loadEventsDemoSeed(EventsStore& store) {
  QFile file(QStringLiteral(HALVOREN_TEST_BACKEND_DATA_DIR "/demo_events.json"));
  Json data;
  try {
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot be read");
    data = foundation::parseJson(file.readAll());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "[test-backend] demo_events.json: %s\n", e.what());
    return false;
  }
  const QString zoneId = jsonText(data, "zone").value_or(u"Europe/Moscow"_s);
  EventsSeedClock clock{QTimeZone(zoneId.toUtf8()), {}};
  if (!clock.zone.isValid()) clock.zone = QTimeZone::utc();
  const DateTime now = store.state().clock.now();
  clock.today = QDateTime::fromMSecsSinceEpoch(now.microsecondsSinceEpoch() / 1000, clock.zone).date();

  for (const Json& seed : data.value("events", Json::array())) {
    BackendEvent event;
    event.id = jsonInt(seed, "id").value_or(0);
    event.workspaceId = jsonInt(seed, "workspaceId").value_or(1);
    event.title = jsonText(seed, "title").value_or(QString());
    event.slug = jsonText(seed, "slug").value_or(QString());
    event.description = jsonText(seed, "description");
    event.venue = jsonText(seed, "venue");
    event.timezone = zoneId;
    event.status = jsonText(seed, "status").value_or(u"PUBLISHED"_s);
    event.isKeyEvent = jsonBool(seed, "key").value_or(false);
    event.showInShowcase = jsonBool(seed, "showcase").value_or(true);
    // Pictures the seed does not name are drawn all the same: every event has its logo and banner.
    const QString media = u"events/%1/0/"_s.arg(event.id);
    event.logoKey = jsonText(seed, "logoKey").value_or(media + u"logo.png"_s);
    event.bannerKey = jsonText(seed, "bannerKey").value_or(media + u"banner.png"_s);
    const QList<qint64> days = jsonIntList(seed, "days").value_or(QList<qint64>({0, 0}));
    const qint64 first = days.value(0), last = days.value(1, first);
    event.startsOn = clock.today.addDays(first);
    event.endsOn = clock.today.addDays(last);
    event.startsAt = clock.at(first, jsonText(seed, "start").value_or(u"10:00"_s));
    event.endsAt = clock.at(last, jsonText(seed, "end").value_or(u"18:00"_s));
    event.tracks = seed.value("tracks", Json::array());
    event.locations = seed.value("locations", Json::array());
    event.speakers = seed.value("speakers", Json::array());
    withDemoPictures(event.locations, event.speakers, media);
    event.createdAt = now - std::chrono::hours(24 * 120);
    for (const Json& session : seed.value("sessions", Json::array()))
      event.sessions.append(eventsSeedSession(session, clock, event.id));
    for (const qint64 userId : jsonIntList(seed, "participants").value_or(QList<qint64>()))
      event.participants.insert(userId, store.nextParticipantId++);
    for (const Json& signUp : seed.value("registrations", Json::array())) {
      const qint64 userId = jsonInt(signUp, "user").value_or(0);
      if (!event.participants.contains(userId)) continue;
      BackendEventRegistration registration;
      registration.participantId = event.participants.value(userId);
      registration.sessionId = jsonInt(signUp, "session").value_or(0);
      registration.status = jsonText(signUp, "status").value_or(u"REGISTERED"_s);
      registration.registeredAt = now - std::chrono::hours(24 * 7);
      if (registration.status == u"CANCELLED"_s) registration.cancelledAt = now - std::chrono::hours(24);
      store.registrations.append(registration);
    }
    store.events.emplace(event.id, std::move(event));
  }
  return !store.events.empty();
}

}  // namespace halvoren::testing
