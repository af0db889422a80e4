// The calendar repository against a scripted server: every failure becomes the calendar's one failure by
// reason, instants travel in UTC both in queries and in bodies, the calendar pages stop where they should, a
// delete names its occurrence only when asked, an update can clear fields and move the event and fails when
// the reply shows that it did not, and a single-record reply without a body is no calendar refusal.
#include "app/features/calendar/data/calendar_repository.h"
#include "app/features/calendar/data/calendar_utc_normalize.h"
#include "app/features/calendar/domain/calendar_exception.h"

#include "foundation/async/fake_clock.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/json/json.h"
#include "foundation/testing/run_async.h"
#include "foundation/time/time_testing.h"

#include <QtCore/QUrlQuery>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::DateTime;
using foundation::FakeReply;
using foundation::Json;
using foundation::testing::runTask;
using namespace Qt::StringLiterals;

FakeReply ok(Json data) {
  return FakeReply::json(
      200,
      {{"success", true}, {"data", std::move(data)}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}});
}

FakeReply page(Json items, int totalPages) {
  return FakeReply::json(
      200, {{"success", true},
            {"data", std::move(items)},
            {"error", nullptr},
            {"meta", {{"requestId", "r"}}},
            {"pagination", {{"page", 0}, {"size", 100}, {"totalElements", 1}, {"totalPages", totalPages}}}});
}

FakeReply refused(int status, std::optional<const char*> code, std::optional<const char*> message) {
  Json error = Json::object();
  if (code) error["code"] = *code;
  if (message) error["message"] = *message;
  return FakeReply::json(
      status, {{"success", false}, {"data", nullptr}, {"error", error}, {"meta", {{"requestId", "r"}}}});
}

Json eventJson(qint64 id, qint64 calendarId) {
  return {{"id", id},
          {"calendarId", calendarId},
          {"title", "Alpha"},
          {"startsAt", "2025-06-01T17:00:00Z"},
          {"allDay", false},
          {"isArchived", false},
          {"createdAt", "2025-01-01T10:00:00Z"},
          {"updatedAt", "2025-01-01T10:00:00Z"}};
}

Json calendarJson(qint64 id) {
  return {{"id", id},
          {"owner", {{"type", "USER"}, {"id", 1}}},
          {"name", "C"},
          {"eventCreatePolicy", {{"mode", "OWNER"}}},
          {"isArchived", false},
          {"createdAt", "2025-01-01T10:00:00Z"},
          {"updatedAt", "2025-01-01T10:00:00Z"}};
}

class CalendarRepositoryTest : public ::testing::Test {
 protected:
  foundation::FakeClock clock;
  std::shared_ptr<foundation::FakeHttpTransport> transport =
      std::make_shared<foundation::FakeHttpTransport>(clock);
  CalendarRepository repo{std::make_shared<foundation::HttpClient>(
      foundation::BaseOptions{.baseUrl = u"https://api.example.com"_s}, transport)};

  template <typename T>
  T run(QCoro::Task<T> task) {
    return runTask(clock, std::move(task));
  }
  void run(QCoro::Task<> task) { runTask(clock, std::move(task)); }

  QUrlQuery lastQuery() const { return QUrlQuery(transport->requests().last().url); }
  Json lastBody() const {
    return foundation::parseJson(transport->requests().last().body.value_or(QByteArray()));
  }
};

TEST_F(CalendarRepositoryTest, EveryFailureBecomesACalendarExceptionByStatusThenCode) {
  struct Case {
    const char* name;
    FakeReply reply;
    CalendarErrorReason reason;
    std::optional<QString> message;
  };
  const Case cases[] = {
      {"401 wins over a code", refused(401, "CALENDAR.NOT_FOUND", "Sign in"),
       CalendarErrorReason::unauthorized, u"Sign in"_s},
      {"a code wins over 404", refused(404, "CALENDAR.MODULE_DISABLED", std::nullopt),
       CalendarErrorReason::moduleDisabled, std::nullopt},
      {"404 without a code", refused(404, std::nullopt, "Gone"), CalendarErrorReason::notFound, u"Gone"_s},
      {"a bad repeat", refused(400, "CALENDAR.RECURRENCE_INVALID", "x"),
       CalendarErrorReason::recurrenceInvalid, u"x"_s},
      {"a wide window", refused(400, "CALENDAR.WINDOW_TOO_LARGE", "x"), CalendarErrorReason::windowTooLarge,
       u"x"_s},
      {"too many feeds", refused(409, "CALENDAR.FEED_LIMIT_REACHED", "x"),
       CalendarErrorReason::feedLimitReached, u"x"_s},
      {"400 with another code", refused(400, "REQUEST.INVALID", "Bad"), CalendarErrorReason::validation,
       u"Bad"_s},
      {"403", refused(403, "CALENDAR.FORBIDDEN", std::nullopt), CalendarErrorReason::forbidden, std::nullopt},
      {"429", refused(429, std::nullopt, std::nullopt), CalendarErrorReason::rateLimited, std::nullopt},
      {"500 keeps the server's message", refused(500, "X", "Boom"), CalendarErrorReason::unknown, u"Boom"_s},
      {"no reply at all: no transport words",
       FakeReply::fail(foundation::HttpErrorKind::connectionError, u"Network is down"_s),
       CalendarErrorReason::unknown, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    transport->enqueue(c.reply);
    try {
      run(repo.getEvent(4));
      ADD_FAILURE() << "no failure";
    } catch (const CalendarException& e) {
      EXPECT_EQ(e.reason(), c.reason);
      EXPECT_EQ(e.message(), c.message);
      ASSERT_NE(e.cause(), nullptr) << "the HTTP failure is kept as the cause";
      EXPECT_EQ(e.causeHadNoReply(), c.reply.failure.has_value());
    }
  }
}

TEST_F(CalendarRepositoryTest, AMergedWindowTravelsInUtcWithItsScopeAndComesBackLocalInOrder) {
  foundation::ScopedTimeZone moscow("Europe/Moscow");
  transport->enqueue(ok(Json::array({{{"occurrenceId", "b"},
                                      {"calendarId", 1},
                                      {"eventId", 2},
                                      {"title", "B"},
                                      {"occurrenceStart", "2025-06-02T07:00:00Z"},
                                      {"allDay", false},
                                      {"isOverride", false}},
                                     {{"occurrenceId", "a"},
                                      {"calendarId", 1},
                                      {"eventId", 1},
                                      {"title", "A"},
                                      {"occurrenceStart", "2025-06-01T07:00:00Z"},
                                      {"allDay", false},
                                      {"isOverride", false}}})));
  const QList<CalendarOccurrence> found =
      run(repo.getMergedEvents(DateTime::local(2025, 6, 1), true, DateTime::local(2025, 6, 30, 23, 59, 59)));
  EXPECT_EQ(transport->requests().last().url.path(), u"/api/v1/calendar/events"_s);
  EXPECT_EQ(lastQuery().queryItemValue(u"from"_s, QUrl::FullyDecoded).replace(u'+', u' '),
            u"2025-05-31 21:00:00.000Z"_s);
  EXPECT_EQ(lastQuery().queryItemValue(u"to"_s, QUrl::FullyDecoded).replace(u'+', u' '),
            u"2025-06-30 20:59:59.000Z"_s);
  EXPECT_EQ(lastQuery().queryItemValue(u"scope"_s), u"all"_s);
  ASSERT_EQ(found.size(), 2);
  EXPECT_EQ(found[0].occurrenceId, u"b"_s) << "the reply's order";
  EXPECT_EQ(found[0].start.hour(), 10) << "Moscow's wall clock";

  transport->enqueue(FakeReply::json(200, nullptr));
  EXPECT_TRUE(
      run(repo.getMergedEvents(DateTime::utc(2025, 6, 1), false, DateTime::utc(2025, 6, 2))).isEmpty());
  EXPECT_EQ(lastQuery().queryItemValue(u"scope"_s), u"personal"_s);
}

TEST_F(CalendarRepositoryTest, CalendarPagesStopAtTheLastPageOrAtTheTenth) {
  struct Case {
    const char* name;
    int totalPages;
    int requests;
  };
  const Case cases[] = {{"one page", 1, 1}, {"three pages", 3, 3}, {"twenty-five pages", 25, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const qsizetype before = transport->requests().size();
    transport->setResponder([&](const foundation::TransportRequest& r) {
      const qint64 n = QUrlQuery(r.url).queryItemValue(u"page"_s).toLongLong();
      return page(Json::array({calendarJson(n + 1)}), c.totalPages);
    });
    const QList<Calendar> calendars = run(repo.listCalendars(true));
    EXPECT_EQ(transport->requests().size() - before, c.requests);
    ASSERT_EQ(calendars.size(), c.requests);
    EXPECT_EQ(calendars.last().id, c.requests) << "pages in order";
    EXPECT_EQ(lastQuery().queryItemValue(u"size"_s), u"100"_s);
    EXPECT_EQ(lastQuery().queryItemValue(u"includeArchived"_s), u"false"_s);
  }
}

TEST_F(CalendarRepositoryTest, ADeleteNamesItsOccurrenceInUtcOnlyWhenGiven) {
  foundation::ScopedTimeZone moscow("Europe/Moscow");
  transport->setResponder([](const foundation::TransportRequest&) { return ok(nullptr); });
  run(repo.deleteEvent(7, std::nullopt, EventDeleteScope::series));
  EXPECT_EQ(transport->requests().last().url.path(), u"/api/v1/calendar-events/7"_s);
  EXPECT_EQ(lastQuery().queryItemValue(u"scope"_s), u"SERIES"_s);
  EXPECT_FALSE(lastQuery().hasQueryItem(u"recurrenceId"_s));
  run(repo.deleteEvent(7, DateTime::local(2025, 6, 2, 19), EventDeleteScope::thisAndFuture));
  EXPECT_EQ(lastQuery().queryItemValue(u"scope"_s), u"THIS_AND_FUTURE"_s);
  EXPECT_EQ(lastQuery().queryItemValue(u"recurrenceId"_s, QUrl::FullyDecoded).replace(u'+', u' '),
            u"2025-06-02 16:00:00.000Z"_s);
}

TEST_F(CalendarRepositoryTest, EveryInstantOfACreatedEventIsSentInUtc) {
  foundation::ScopedTimeZone moscow("Europe/Moscow");
  transport->enqueue(ok(eventJson(9, 3)));
  api::CreateCalendarEventRequest request;
  request.title = u"Camp"_s;
  request.startsAt = DateTime::local(2025, 7, 1, 10);
  request.endsAt = DateTime::local(2025, 7, 3, 12);
  request.recurrenceId = DateTime::local(2025, 7, 1, 9);
  request.registrationDeadline = DateTime::local(2025, 6, 30, 18);
  request.exdates = QList<DateTime>{DateTime::local(2025, 7, 8, 10), DateTime::utc(2025, 7, 15, 7)};
  request.recurrence =
      api::CalendarEventRecurrence{.preset = u"WEEKLY"_s, .until = DateTime::local(2025, 8, 31, 23, 59, 59)};
  const CalendarEventDetail made = run(repo.createEvent(3, request));
  EXPECT_EQ(made.id, 9);
  EXPECT_EQ(transport->requests().last().url.path(), u"/api/v1/calendars/3/events"_s);
  const Json body = lastBody();
  EXPECT_EQ(body["startsAt"], "2025-07-01T07:00:00.000Z");
  EXPECT_EQ(body["endsAt"], "2025-07-03T09:00:00.000Z");
  EXPECT_EQ(body["recurrenceId"], "2025-07-01T06:00:00.000Z");
  EXPECT_EQ(body["registrationDeadline"], "2025-06-30T15:00:00.000Z");
  EXPECT_EQ(body["exdates"], Json::array({"2025-07-08T07:00:00.000Z", "2025-07-15T07:00:00.000Z"}));
  EXPECT_EQ(body["recurrence"]["until"], "2025-08-31T20:59:59.000Z");
  EXPECT_FALSE(body.contains("reminderOffsetsMinutes"));

  api::UpdateCalendarEventRequest update;
  update.endsAt = DateTime::local(2025, 7, 3, 13);
  const api::UpdateCalendarEventRequest sent = utcNormalizeUpdate(update);
  EXPECT_TRUE(sent.endsAt->isUtc());
  EXPECT_EQ(*sent.endsAt, DateTime::utc(2025, 7, 3, 10));
  EXPECT_EQ(sent.startsAt, std::nullopt);
}

TEST_F(CalendarRepositoryTest, AnUpdateSendsItsClearsAndMoveAndFailsWhenTheReplyShowsTheOldValues) {
  api::UpdateCalendarEventRequest change;
  change.title = u"New"_s;
  change.reminderOffsetsMinutes = QList<qint64>{};
  transport->enqueue(ok(eventJson(5, 4)));
  const CalendarEventDetail saved = run(repo.updateEvent(
      5, change,
      CalendarEventPatch{
          .clearDescription = true, .clearRecurrence = true, .clearAudience = true, .calendarId = 4}));
  EXPECT_EQ(saved.calendarId, 4);
  EXPECT_EQ(transport->requests().last().method, "PATCH");
  Json body = lastBody();
  EXPECT_EQ(body["title"], "New");
  EXPECT_EQ(body["reminderOffsetsMinutes"], Json::array());
  EXPECT_TRUE(body.contains("description") && body["description"].is_null());
  EXPECT_TRUE(body.contains("recurrence") && body["recurrence"].is_null());
  EXPECT_TRUE(body.contains("audience") && body["audience"].is_null());
  EXPECT_FALSE(body.contains("location")) << "what is not cleared is not sent";
  EXPECT_EQ(body["calendarId"], 4);

  transport->enqueue(ok(eventJson(5, 4)));
  run(repo.updateEvent(5, change));
  body = lastBody();
  EXPECT_FALSE(body.contains("description"));
  EXPECT_FALSE(body.contains("calendarId"));

  struct Case {
    const char* name;
    CalendarEventPatch patch;
    Json kept;
  };
  Json withDescription = eventJson(5, 3);
  withDescription["description"] = "Still here";
  Json withEnd = eventJson(5, 3);
  withEnd["endsAt"] = "2025-06-01T19:00:00Z";
  const Case cases[] = {
      {"a description the server kept", CalendarEventPatch{.clearDescription = true}, withDescription},
      {"an end the server kept", CalendarEventPatch{.clearEndsAt = true}, withEnd},
      {"a calendar the server kept", CalendarEventPatch{.calendarId = 4}, eventJson(5, 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    transport->enqueue(ok(c.kept));
    try {
      run(repo.updateEvent(5, change, c.patch));
      ADD_FAILURE() << "reported as saved";
    } catch (const CalendarException& e) {
      EXPECT_EQ(e.reason(), CalendarErrorReason::unknown);
    }
  }
}

TEST_F(CalendarRepositoryTest, FeedsAndSettingsSendOnlyWhatIsGiven) {
  Json feed = {{"id", 3}, {"scope", "CALENDAR"}, {"calendarId", 4}, {"createdAt", "2025-06-01T17:00:00Z"}};
  transport->enqueue(ok(feed));
  const CalendarFeedSubscription made =
      run(repo.createFeedSubscription(CalendarFeedScope::CALENDAR, 4, std::nullopt));
  EXPECT_EQ(made.calendarId, 4);
  EXPECT_EQ(lastBody(), (Json{{"scope", "CALENDAR"}, {"calendarId", 4}}));
  transport->enqueue(ok(feed));
  run(repo.createFeedSubscription(CalendarFeedScope::ALL, std::nullopt, u"Phone"_s));
  EXPECT_EQ(lastBody(), (Json{{"scope", "ALL"}, {"label", "Phone"}}));

  transport->enqueue(ok({{"subscriptions", Json::array({feed})}}));
  EXPECT_EQ(run(repo.listFeedSubscriptions()).size(), 1);
  transport->enqueue(FakeReply::json(200, nullptr));
  EXPECT_TRUE(run(repo.listFeedSubscriptions()).isEmpty());

  transport->enqueue(ok({{"calendarId", 4}, {"enabled", true}, {"notificationsEnabled", true}}));
  run(repo.updateSettings(4, api::UpdateCalendarSettingsRequest{.colorOverride = u""_s}));
  EXPECT_EQ(transport->requests().last().url.path(), u"/api/v1/calendars/4/settings"_s);
  EXPECT_EQ(lastBody(), (Json{{"colorOverride", ""}}));
}

TEST_F(CalendarRepositoryTest, ASingleRecordReplyWithoutABodyIsAnErrorButNoCalendarRefusal) {
  transport->enqueue(FakeReply::json(200, nullptr));
  try {
    run(repo.getEvent(4));
    ADD_FAILURE() << "no failure";
  } catch (const CalendarException&) {
    ADD_FAILURE() << "an empty reply is no refusal";
  } catch (const Error& e) {
    EXPECT_TRUE(e.message().contains(u"getCalendarEvent"_s));
  }
}

}  // namespace
}  // namespace halvoren
