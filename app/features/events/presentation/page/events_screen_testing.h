// What the events screen tests share: a ScreenFixture signed in to workspace 12 over the scripted server,
// on the fake clock, and the server's event, schedule and my-schedule replies built from short specs.
//
//   class EventPageTest : public testing::EventsScreenFixture {};   // page/ and module/ tests
//   serveEvents({{.id = 1, .startsOn = "2026-06-10"}});
//   serveSchedule(schedule(event({.id = 1}), {sessionJson({.id = 5, .from = "2026-06-10T10:00"})}));
//   startEvents();
//
// Times are written in the test's zone (Moscow, UTC+3) and sent as UTC; an event's days are dates. Tests only; UI thread.
#pragma once

#include "app/core/api/api_providers.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/ui/testing/screen_fixture_testing.h"
#include "app/features/home/domain/module_availability.h"

#include "foundation/di/clock_provider.h"
#include "foundation/json/json.h"
#include "foundation/time/time_testing.h"

#include <QtCore/QString>

#include <string>
#include <vector>

namespace halvoren::testing {

inline std::string utcOf(const char* localDateTime) {
  const QString text = QString::fromLatin1(localDateTime);
  const QString full = text.size() == 10   ? text + QStringLiteral("T00:00:00")
                       : text.size() == 16 ? text + QStringLiteral(":00")
                                           : text;
  return foundation::DateTime::parse(full).toUtc().toIso8601String().toStdString();
}

struct EventSpec {
  qint64 id = 1;
  const char* title = "Conference";
  const char* startsOn = "2026-06-10";
  const char* endsOn = nullptr;    // startsOn when absent
  const char* startsAt = nullptr;  // startsOn at 09:00 when absent
  const char* venue = nullptr;
  bool key = false;
  const char* status = "PUBLISHED";
  const char* description = nullptr;
  const char* logoKey = nullptr;
};

// An event's first and last days go as the server stores them: midnight UTC of the date.
inline std::string dayOf(const char* date) { return std::string(date) + "T00:00:00.000Z"; }

inline foundation::Json eventJson(const EventSpec& s) {
  const std::string startsOn = dayOf(s.startsOn);
  const std::string endsOn = dayOf(s.endsOn ? s.endsOn : s.startsOn);
  const std::string startsAt =
      s.startsAt ? utcOf(s.startsAt) : utcOf((std::string(s.startsOn) + "T09:00").c_str());
  foundation::Json e = {{"id", s.id},
                        {"title", s.title},
                        {"slug", "event-" + std::to_string(s.id)},
                        {"startsAt", startsAt},
                        {"endsAt", utcOf((std::string(s.endsOn ? s.endsOn : s.startsOn) + "T18:00").c_str())},
                        {"startsOn", startsOn},
                        {"endsOn", endsOn},
                        {"timezone", "Europe/Moscow"},
                        {"status", s.status},
                        {"isKeyEvent", s.key},
                        {"showInShowcase", true},
                        {"createdAt", "2026-01-01T00:00:00Z"},
                        {"updatedAt", "2026-01-01T00:00:00Z"}};
  if (s.venue) e["venue"] = s.venue;
  if (s.description) e["description"] = s.description;
  if (s.logoKey) e["logoKey"] = s.logoKey;
  return e;
}

struct SessionJsonSpec {
  qint64 id = 1;
  const char* from = "2026-06-10T10:00";
  const char* to = "2026-06-10T11:00";
  const char* title = nullptr;
  bool registration = false;
};

inline foundation::Json sessionJson(const SessionJsonSpec& s) {
  foundation::Json j = {{"id", s.id},
                        {"type", s.registration ? "SEMINAR" : "PLENARY"},
                        {"title", s.title ? std::string(s.title) : "Session " + std::to_string(s.id)},
                        {"startsAt", utcOf(s.from)},
                        {"endsAt", utcOf(s.to)},
                        {"speakerIds", foundation::Json::array()}};
  if (s.registration) {
    j["requiresRegistration"] = true;
    j["registrationOpen"] = true;
    j["capacity"] = 20;
    j["seatsTaken"] = 5;
    j["seatsLeft"] = 15;
  }
  return j;
}

inline foundation::Json scheduleJson(foundation::Json event, std::vector<foundation::Json> sessions) {
  foundation::Json list = foundation::Json::array();
  for (auto& s : sessions) list.push_back(std::move(s));
  return {{"event", std::move(event)},
          {"tracks", foundation::Json::array()},
          {"locations", foundation::Json::array()},
          {"speakers", foundation::Json::array()},
          {"sessions", std::move(list)}};
}

inline foundation::Json myScheduleJson(foundation::Json event,
                                       std::vector<qint64> registeredSessionIds = {}) {
  foundation::Json registrations = foundation::Json::array();
  for (qint64 id : registeredSessionIds)
    registrations.push_back(
        {{"sessionId", id}, {"status", "REGISTERED"}, {"registeredAt", "2026-06-01T09:00:00Z"}});
  return {{"event", std::move(event)},
          {"participantId", 77},
          {"sessions", foundation::Json::array()},
          {"registrations", std::move(registrations)}};
}

class EventsScreenFixture : public ScreenFixture {
 protected:
  // The clock at a local time of the test's zone.
  void setNow(const char* localDateTime) {
    const foundation::DateTime target = foundation::DateTime::parse(QString::fromLatin1(localDateTime));
    clock_.advance(std::chrono::milliseconds(
        (target.microsecondsSinceEpoch() - clock_.now().microsecondsSinceEpoch()) / 1000));
  }

  void serveEvents(const std::vector<EventSpec>& events) {
    foundation::Json list = foundation::Json::array();
    for (const EventSpec& e : events) list.push_back(eventJson(e));
    answer(QStringLiteral("GET /api/v1/events"), ok(std::move(list)));
  }
  void serveSchedule(qint64 eventId, foundation::Json schedule) {
    answer(QStringLiteral("GET /api/v1/events/%1/schedule").arg(eventId), ok(std::move(schedule)));
  }
  void serveMySchedule(qint64 eventId, foundation::Json mine) {
    answer(QStringLiteral("GET /api/v1/events/%1/my-schedule").arg(eventId), ok(std::move(mine)));
  }

  void startEvents(QSize size = QSize(420, 900), std::vector<foundation::Override> extra = {},
                   const char* language = "en") {
    std::vector<foundation::Override> o;
    o.push_back(apiClientProvider.overrideWithValue(server_.client()));
    o.push_back(initialAuthStateProvider.overrideWithValue(AuthState::authenticated(QStringLiteral("12"))));
    o.push_back(foundation::clockProvider.overrideWithValue(sharedClock()));
    for (auto& e : extra) o.push_back(std::move(e));
    start(std::move(o), size, QLocale(QString::fromLatin1(language)));
  }

  foundation::ScopedTimeZone zone_{"Europe/Moscow"};
};

}  // namespace halvoren::testing
