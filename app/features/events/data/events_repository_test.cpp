// The events repository against a scripted server: every failure becomes an EventsException by status, then
// code (a scan refused for its rate also says how long to wait), each method asks the one operation it
// names, a success without its data fails except for the list of events, and the replies become records.
#include "app/features/events/data/events_repository.h"
#include "app/features/events/data/events_request_failure.h"
#include "app/features/events/domain/events_exception.h"
#include "app/features/events/domain/events_testing.h"

#include "foundation/async/fake_clock.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/json/json.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QUrlQuery>

#include <gtest/gtest.h>

#include <functional>

namespace halvoren {
namespace {

using foundation::DateTime;
using foundation::FakeReply;
using foundation::Json;
using foundation::testing::runTask;
using namespace Qt::StringLiterals;
using namespace events_testing;

FakeReply ok(Json data) { return FakeReply::json(200, envelope(std::move(data))); }

FakeReply refused(int status, std::optional<const char*> code, std::optional<const char*> message,
                  Json payload = nullptr) {
  Json error = Json::object();
  if (code) error["code"] = *code;
  if (message) error["message"] = *message;
  if (!payload.is_null()) error["payload"] = payload;
  return FakeReply::json(
      status, {{"success", false}, {"data", nullptr}, {"error", error}, {"meta", {{"requestId", "r"}}}});
}

class EventsRepositoryTest : public ::testing::Test {
 protected:
  foundation::FakeClock clock;
  std::shared_ptr<foundation::FakeHttpTransport> transport =
      std::make_shared<foundation::FakeHttpTransport>(clock);
  EventsRepository repo{std::make_shared<foundation::HttpClient>(
      foundation::BaseOptions{.baseUrl = u"https://api.example.com"_s}, transport)};

  template <typename T>
  T run(QCoro::Task<T> task) {
    return runTask(clock, std::move(task));
  }
  // The reason the call failed with, or none.
  template <typename T>
  std::optional<EventsException> failureOf(QCoro::Task<T> task) {
    try {
      run(std::move(task));
    } catch (const EventsException& e) {
      return e;
    }
    return std::nullopt;
  }
  QString lastCall() const {
    const auto& r = transport->requests().last();
    return QString::fromLatin1(r.method) + u' ' + r.url.path();
  }
};

TEST_F(EventsRepositoryTest, EveryFailureBecomesAnEventsExceptionByStatusThenCode) {
  struct Case {
    const char* name;
    FakeReply reply;
    EventsErrorReason reason;
    std::optional<QString> message;
  };
  const Case cases[] = {
      {"401 wins over a code", refused(401, "EVENTS.NOT_FOUND", "Sign in"), EventsErrorReason::unauthorized,
       u"Sign in"_s},
      {"404 without a code", refused(404, std::nullopt, "Gone"), EventsErrorReason::notFound, u"Gone"_s},
      {"403 without a code", refused(403, std::nullopt, std::nullopt), EventsErrorReason::forbidden,
       std::nullopt},
      {"403 with another code", refused(403, "REQUEST.FORBIDDEN", "No"), EventsErrorReason::forbidden,
       u"No"_s},
      {"500 keeps the server's message", refused(500, std::nullopt, "Boom"), EventsErrorReason::unknown,
       u"Boom"_s},
      {"a code wins over 404", refused(404, "EVENTS.MODULE_DISABLED", std::nullopt),
       EventsErrorReason::moduleDisabled, std::nullopt},
      {"not a participant", refused(403, "EVENTS.NOT_A_PARTICIPANT", "x"), EventsErrorReason::notAParticipant,
       u"x"_s},
      {"not on the participant list", refused(404, "EVENTS.PARTICIPANT_NOT_FOUND", "x"),
       EventsErrorReason::notAParticipantOfEvent, u"x"_s},
      {"no sign-up needed", refused(400, "EVENTS.REGISTRATION_NOT_REQUIRED", "x"),
       EventsErrorReason::registrationNotRequired, u"x"_s},
      {"sign-up closed", refused(409, "EVENTS.REGISTRATION_CLOSED", "x"),
       EventsErrorReason::registrationClosed, u"x"_s},
      {"full", refused(409, "EVENTS.SESSION_FULL", "x"), EventsErrorReason::sessionFull, u"x"_s},
      {"no sign-up", refused(404, "EVENTS.REGISTRATION_NOT_FOUND", "x"),
       EventsErrorReason::registrationNotFound, u"x"_s},
      {"an unknown badge", refused(404, "EVENTS.BADGE_UNKNOWN", "x"), EventsErrorReason::badgeUnknown,
       u"x"_s},
      {"not a volunteer", refused(403, "EVENTS.NOT_A_VOLUNTEER", "x"), EventsErrorReason::notAVolunteer,
       u"x"_s},
      {"scope forbidden", refused(403, "EVENTS.SCAN_SCOPE_FORBIDDEN", "x"),
       EventsErrorReason::scanScopeForbidden, u"x"_s},
      {"revoke forbidden", refused(403, "EVENTS.CHECK_IN_REVOKE_FORBIDDEN", "x"),
       EventsErrorReason::checkInRevokeForbidden, u"x"_s},
      {"no check-in", refused(404, "EVENTS.CHECK_IN_NOT_FOUND", "x"), EventsErrorReason::checkInNotFound,
       u"x"_s},
      {"a time-out: no transport words",
       FakeReply::fail(foundation::HttpErrorKind::receiveTimeout, u"Timed out"_s), EventsErrorReason::unknown,
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    transport->enqueue(c.reply);
    const std::optional<EventsException> e = failureOf(repo.getSchedule(4));
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->reason(), c.reason);
    EXPECT_EQ(e->message(), c.message);
    ASSERT_NE(e->cause(), nullptr) << "the HTTP failure is kept as the cause";
    EXPECT_FALSE(e->retryAfter().has_value());
    EXPECT_FALSE(e->payloadKind().has_value());
  }
}

TEST_F(EventsRepositoryTest, AScanRefusedForItsRateSaysHowLongToWait) {
  struct Case {
    const char* name;
    std::optional<const char*> retryAfter;
    std::chrono::seconds expected;
  };
  const Case cases[] = {
      {"fifteen seconds", "15", std::chrono::seconds(15)},
      {"no header", std::nullopt, std::chrono::seconds(60)},
      {"an HTTP date", "Wed, 21 Oct 2015 07:28:00 GMT", std::chrono::seconds(60)},
      {"zero", "0", std::chrono::seconds(0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeReply reply = refused(429, "EVENTS.SCAN_RATE_LIMIT", "Slow down", {{"kind", "miss"}});
    if (c.retryAfter)
      reply = std::move(reply).withHeader(u"retry-after"_s, QString::fromLatin1(*c.retryAfter));
    transport->enqueue(reply);
    const std::optional<EventsException> e = failureOf(repo.getMyBadge(4));
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->reason(), EventsErrorReason::scanRateLimit);
    EXPECT_EQ(e->retryAfter(), c.expected);
    EXPECT_EQ(e->payloadKind(), u"miss"_s);
  }
  transport->enqueue(std::move(refused(409, "EVENTS.SESSION_FULL", "Full", {{"kind", "miss"}}))
                         .withHeader(u"retry-after"_s, u"15"_s));
  const std::optional<EventsException> other = failureOf(repo.registerForSession(4, 7));
  ASSERT_TRUE(other.has_value());
  EXPECT_FALSE(other->retryAfter().has_value()) << "only a scan's rate limit waits";
  EXPECT_FALSE(other->payloadKind().has_value());
}

TEST_F(EventsRepositoryTest, EachMethodAsksItsOneOperation) {
  struct Case {
    const char* name;
    std::function<void(EventsRepository&)> call;
    Json data;
    const char16_t* request;
  };
  const Case cases[] = {
      {"the published events", [this](EventsRepository& r) { run(r.listPublishedEvents()); },
       Json::array({eventJson(1)}), u"GET /api/v1/events"},
      {"a schedule", [this](EventsRepository& r) { run(r.getSchedule(4)); }, scheduleJson(4, Json::array()),
       u"GET /api/v1/events/4/schedule"},
      {"the member's schedule", [this](EventsRepository& r) { run(r.getMySchedule(4)); },
       myScheduleJson(4, Json::array()), u"GET /api/v1/events/4/my-schedule"},
      {"materials", [this](EventsRepository& r) { run(r.getSessionMaterials(4, 7)); }, Json::array(),
       u"GET /api/v1/events/4/sessions/7/materials"},
      {"the badge",
       [this](EventsRepository& r) { run(r.getMyBadge(4)); },
       {{"eventId", 4}, {"eventTitle", "T"}, {"participantId", 9}, {"badgeQr", "evt:4:x"}, {"role", "P"}},
       u"GET /api/v1/events/4/my-badge"},
      {"a sign-up", [this](EventsRepository& r) { run(r.registerForSession(4, 7)); },
       registrationResultJson(7), u"POST /api/v1/events/4/sessions/7/registration"},
      {"a cancellation", [this](EventsRepository& r) { run(r.cancelRegistration(4, 7)); },
       registrationResultJson(7, "CANCELLED"), u"DELETE /api/v1/events/4/sessions/7/registration"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    transport->enqueue(ok(c.data));
    c.call(repo);
    EXPECT_EQ(lastCall(), QString::fromUtf16(c.request));
  }
  transport->enqueue(ok(Json::array()));
  run(repo.listPublishedEvents());
  EXPECT_EQ(QUrlQuery(transport->requests().last().url).queryItemValue(u"status"_s), u"PUBLISHED"_s);
  EXPECT_TRUE(transport->requests().last().body.value_or(QByteArray()).isEmpty())
      << "a sign-up sends no body";
}

TEST_F(EventsRepositoryTest, ASuccessWithoutDataFailsExceptForTheListOfEvents) {
  const Json withoutData = {{"success", true}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}};
  const Json nullData = {
      {"success", true}, {"data", nullptr}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}};
  for (const Json& body : {withoutData, nullData}) {
    transport->enqueue(FakeReply::json(200, body));
    EXPECT_TRUE(run(repo.listPublishedEvents()).isEmpty());
    transport->enqueue(FakeReply::json(200, body));
    const std::optional<EventsException> e = failureOf(repo.getSchedule(4));
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->reason(), EventsErrorReason::unknown);
    EXPECT_EQ(e->message(), std::nullopt);
  }
  transport->enqueue(FakeReply::text(200, QString()));
  EXPECT_TRUE(run(repo.listPublishedEvents()).isEmpty()) << "an empty body";
  transport->enqueue(FakeReply::text(200, QString()));
  const std::optional<EventsException> empty = failureOf(repo.registerForSession(4, 7));
  ASSERT_TRUE(empty.has_value());
  EXPECT_EQ(empty->reason(), EventsErrorReason::unknown);
}

TEST_F(EventsRepositoryTest, RepliesBecomeRecordsInReplyOrder) {
  transport->enqueue(ok(Json::array({eventJson(2, {{"title", "B"}, {"isKeyEvent", true}}), eventJson(1)})));
  const QList<Event> events = run(repo.listPublishedEvents());
  ASSERT_EQ(events.size(), 2);
  EXPECT_EQ(events[0].id, 2);
  EXPECT_TRUE(events[0].isKeyEvent);
  EXPECT_EQ(events[0].startsAt, DateTime::utc(2025, 6, 1, 7));

  transport->enqueue(ok(registrationResultJson(7, "REGISTERED", {8, 3})));
  const EventSessionRegistrationResult result = run(repo.registerForSession(4, 7));
  EXPECT_EQ(result.conflictingSessionIds, QList<qint64>({8, 3}));
  EXPECT_EQ(result.seatsLeft, 2);
  EXPECT_TRUE(result.registration.isActive());

  Json material = {{"id", 1}, {"kind", "FILE"}, {"title", "Slides"}, {"ordering", 0}, {"sizeBytes", 1536}};
  transport->enqueue(ok(Json::array({material, merged(material, {{"id", 2}, {"kind", "LINK"}})})));
  const QList<SessionMaterial> materials = run(repo.getSessionMaterials(4, 7));
  ASSERT_EQ(materials.size(), 2);
  EXPECT_EQ(materials[1].kind, u"LINK"_s);
  EXPECT_EQ(materials[0].sizeBytes, 1536);
}

}  // namespace
}  // namespace halvoren
