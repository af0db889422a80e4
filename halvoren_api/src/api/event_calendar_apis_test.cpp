// The requests of the event and calendar API classes as they reach the transport (paths with their encoded
// segments, queries in order, instants in their query form, bodies), their declared security, and replies
// read through their envelopes.
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_testing.h"
#include "halvoren_api/api/calendar_api.h"
#include "halvoren_api/api/calendar_feed_api.h"
#include "halvoren_api/api/events_api.h"
#include "halvoren_api/api/events_badges_api.h"
#include "halvoren_api/api/events_check_in_api.h"
#include "halvoren_api/api/events_feed_api.h"
#include "halvoren_api/api/events_materials_api.h"
#include "halvoren_api/api/events_public_api.h"
#include "halvoren_api/api/events_registration_api.h"
#include "halvoren_api/api/events_schedule_api.h"
#include "halvoren_api/src/api/api_call.h"
#include "halvoren_api/src/api/api_testing.h"
#include "halvoren_api/src/model/model_decode_error.h"

#include <functional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren::api {
namespace {

using foundation::DateTime;
using foundation::FakeReply;
using foundation::HttpErrorKind;
using foundation::Json;
using foundation::testing::httpFailure;
using foundation::testing::runTask;

class EventCalendarApisTest : public testing::ApiTest {};

TEST_F(EventCalendarApisTest, BuildsEachRequestAsItsOperationDeclares) {
  const QString api = u"https://api.example.com/api/v1"_s;
  struct Case {
    const char* what;
    std::function<void()> send;
    const char* method;
    QString url;
    std::optional<QByteArray> body;  // none: no body and no content type
  };
  const Case cases[] = {
      {"published events only", [&] { runTask(clock, EventsApi(client).listEvents()); }, "GET",
       api + u"/events?status=PUBLISHED"_s, std::nullopt},
      {"event id in the path", [&] { runTask(clock, EventsScheduleApi(client).getEventSchedule(42)); }, "GET",
       api + u"/events/42/schedule"_s, std::nullopt},
      {"public slugs as they are",
       [&] { runTask(clock, EventsPublicApi(client).getPublicEvent(u"grace"_s, u"summer-camp"_s)); }, "GET",
       api + u"/public/workspaces/grace/events/summer-camp"_s, std::nullopt},
      {"public slugs each kept in one segment",
       [&] { runTask(clock, EventsPublicApi(client).getPublicEvent(u"a/b c"_s, u"x?y#z"_s)); }, "GET",
       api + u"/public/workspaces/a%2Fb%20c/events/x%3Fy%23z"_s, std::nullopt},
      {"search of the desk: no session, fixed page",
       [&] {
         runTask(clock, EventsCheckInApi(client).searchEventCheckInParticipants(12, u""_s, u"EVENT"_s));
       },
       "GET", api + u"/events/12/check-in/search?query=&scope=EVENT&size=20&page=0"_s, std::nullopt},
      {"search of a session: the session between scope and size",
       [&] {
         runTask(clock,
                 EventsCheckInApi(client).searchEventCheckInParticipants(12, u"Анна Б"_s, u"SESSION"_s, 5));
       },
       "GET",
       api + u"/events/12/check-in/search?query=%D0%90%D0%BD%D0%BD%D0%B0+%D0%91&scope=SESSION&sessionId=5"
             u"&size=20&page=0"_s,
       std::nullopt},
      {"revoking at the desk",
       [&] { runTask(clock, EventsCheckInApi(client).revokeEventCheckIn(12, 7, u"EVENT"_s)); }, "DELETE",
       api + u"/events/12/participants/7/check-in?scope=EVENT"_s, std::nullopt},
      {"revoking in a session",
       [&] { runTask(clock, EventsCheckInApi(client).revokeEventCheckIn(12, 7, u"SESSION"_s, 5)); }, "DELETE",
       api + u"/events/12/participants/7/check-in?scope=SESSION&sessionId=5"_s, std::nullopt},
      {"badge scan: the first target is the primary one",
       [&] {
         runTask(clock,
                 EventsCheckInApi(client).scanEventBadge(
                     12, EventBadgeScanRequest{
                             .payload = u"evt:12:abc"_s,
                             .scope = EventBadgeScanRequestScopeEnum::EVENT,
                             .targets = QList<EventCheckInTargetRequest>{
                                 {.scope = EventCheckInTargetRequestScopeEnum::EVENT},
                                 {.scope = EventCheckInTargetRequestScopeEnum::SESSION, .sessionId = 5}}}));
       },
       "POST", api + u"/events/12/check-in/scan"_s,
       QByteArray(R"({"payload":"evt:12:abc","scope":"EVENT","targets":[{"scope":"EVENT"},)"
                  R"({"scope":"SESSION","sessionId":5}]})")},
      {"manual check-in at the desk",
       [&] {
         runTask(clock, EventsCheckInApi(client).checkInEventParticipantManually(
                            12, {.participantId = 7, .scope = EventManualCheckInRequestScopeEnum::EVENT}));
       },
       "POST", api + u"/events/12/check-in/manual"_s, QByteArray(R"({"participantId":7,"scope":"EVENT"})")},
      {"confirming a session target",
       [&] {
         runTask(clock, EventsCheckInApi(client).confirmEventCheckInTarget(
                            12, {.participantId = 7,
                                 .scope = EventCheckInConfirmRequestScopeEnum::SESSION,
                                 .sessionId = 5}));
       },
       "POST", api + u"/events/12/check-in/confirm"_s,
       QByteArray(R"({"participantId":7,"scope":"SESSION","sessionId":5})")},
      {"register and check in",
       [&] {
         runTask(clock, EventsCheckInApi(client).registerAndCheckInEventParticipant(
                            12, {.participantId = 7, .sessionId = 5}));
       },
       "POST", api + u"/events/12/check-in/register"_s, QByteArray(R"({"participantId":7,"sessionId":5})")},
      {"signing up",
       [&] { runTask(clock, EventsRegistrationApi(client).registerForEventSession(12, 5, u"r-1"_s)); },
       "POST", api + u"/events/12/sessions/5/registration"_s, std::nullopt},
      {"cancelling on the same path",
       [&] { runTask(clock, EventsRegistrationApi(client).cancelEventSessionRegistration(12, 5)); }, "DELETE",
       api + u"/events/12/sessions/5/registration"_s, std::nullopt},
      {"own feed of an event",
       [&] { runTask(clock, EventsFeedApi(client).createEventFeed(12, {.scope = EventFeedScope::MY})); },
       "POST", api + u"/events/12/feeds"_s, QByteArray(R"({"scope":"MY"})")},
      {"feed of all calendars",
       [&] { runTask(clock, CalendarFeedApi(client).createCalendarFeed({.scope = CalendarFeedScope::ALL})); },
       "POST", api + u"/calendar/feeds"_s, QByteArray(R"({"scope":"ALL"})")},
      {"feed of one calendar",
       [&] {
         runTask(clock, CalendarFeedApi(client).createCalendarFeed(
                            {.scope = CalendarFeedScope::CALENDAR, .calendarId = 12, .label = u"PC"_s}));
       },
       "POST", api + u"/calendar/feeds"_s,
       QByteArray(R"({"scope":"CALENDAR","calendarId":12,"label":"PC"})")},
      {"calendar page with its fixed size and archive flag",
       [&] { runTask(clock, CalendarApi(client).listCalendars(2, u"personal"_s)); }, "GET",
       api + u"/calendars?page=2&size=100&includeArchived=false&scope=personal"_s, std::nullopt},
      {"merged window: instants in their query form, the blank percent-encoded",
       [&] {
         runTask(clock, CalendarApi(client).getMergedCalendarEvents(
                            DateTime::utc(2025, 6, 1, 9), DateTime::utc(2025, 7, 12, 8, 59, 59), u"all"_s));
       },
       "GET",
       api +
           u"/calendar/events?from=2025-06-01+09%3A00%3A00.000Z&to=2025-07-12+08%3A59%3A59.000Z&scope=all"_s,
       std::nullopt},
      {"deleting a series", [&] { runTask(clock, CalendarApi(client).deleteCalendarEvent(9, u"SERIES"_s)); },
       "DELETE", api + u"/calendar-events/9?scope=SERIES"_s, std::nullopt},
      {"deleting one occurrence",
       [&] {
         runTask(clock, CalendarApi(client).deleteCalendarEvent(9, u"OCCURRENCE"_s,
                                                                DateTime::utc(2025, 6, 8, 18, 0, 0, 0, 250)));
       },
       "DELETE", api + u"/calendar-events/9?scope=OCCURRENCE&recurrenceId=2025-06-08+18%3A00%3A00.000250Z"_s,
       std::nullopt},
      {"update with only a title",
       [&] { runTask(clock, CalendarApi(client).updateCalendarEvent(9, {.title = u"Choir"_s})); }, "PATCH",
       api + u"/calendar-events/9"_s, QByteArray(R"({"title":"Choir"})")},
      {"create in a calendar",
       [&] {
         runTask(clock, CalendarApi(client).createCalendarEvent(
                            12, {.title = u"Choir"_s,
                                 .startsAt = DateTime::utc(2025, 6, 1, 18),
                                 .reminderOffsetsMinutes = QList<qint64>{60, 0}}));
       },
       "POST", api + u"/calendars/12/events"_s,
       QByteArray(R"({"title":"Choir","startsAt":"2025-06-01T18:00:00.000Z","allDay":false,)"
                  R"("reminderOffsetsMinutes":[60,0]})")},
      {"clearing a colour sends an empty text",
       [&] { runTask(clock, CalendarApi(client).updateCalendarSettings(12, {.colorOverride = u""_s})); },
       "PATCH", api + u"/calendars/12/settings"_s, QByteArray(R"({"colorOverride":""})")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    replyEmpty();
    c.send();
    expectLastRequest(QByteArray(c.method), c.url.toUtf8(), c.body);
    const auto& sent = lastRequest();
    EXPECT_FALSE(sent.headers.contains(u"X-Api-Key"_s));
  }
}

// A server's event slug of ".." would make the request name the workspace's page instead of the event's:
// the path keeps it as one escaped segment, and the transport sends no request whose path climbs.
TEST_F(EventCalendarApisTest, ADotSlugNeverNamesAnotherPath) {
  for (const QString& slug : {u".."_s, u"."_s}) {
    SCOPED_TRACE(slug.toStdString());
    const auto failure = foundation::testing::httpFailure(
        clock, EventsPublicApi(client).getPublicEvent(u"grace-church"_s, slug));
    ASSERT_TRUE(failure);
    EXPECT_FALSE(failure->response());
  }
  EXPECT_TRUE(transport->requests().isEmpty());
}

TEST_F(EventCalendarApisTest, OnlyThePublicEventDeclaresNoSecurity) {
  transport->enqueue(FakeReply::bytes(200, {}));
  const auto publicEvent = runTask(clock, EventsPublicApi(client).getPublicEvent(u"grace"_s, u"camp"_s));
  EXPECT_EQ(publicEvent.requestOptions->extra.get<ApiCall::SecurityList>(u"secure"_s),
            ApiCall::SecurityList{});
  transport->enqueue(FakeReply::bytes(200, {}));
  const auto badge = runTask(clock, EventsBadgesApi(client).getEventMyBadge(4));
  EXPECT_EQ(badge.requestOptions->extra.get<ApiCall::SecurityList>(u"secure"_s),
            ApiCall::securityList(ApiCall::Security::apiKeyAndBearer));
}

TEST_F(EventCalendarApisTest, ReadsRepliesThroughTheirEnvelopes) {
  // The materials' error body is null on success, and the list still arrives.
  transport->enqueue(FakeReply::json(
      200, envelope(Json::parse(
               R"([{"id":1,"kind":"LINK","title":"Notes","ordering":0,"url":"https://e.com"}])"))));
  const auto materials = runTask(clock, EventsMaterialsApi(client).listEventSessionMaterials(4, 5));
  ASSERT_TRUE(materials.data);
  ASSERT_EQ(materials.data->data.size(), 1);
  EXPECT_EQ(materials.data->data[0].url, u"https://e.com"_s);
  EXPECT_FALSE(materials.data->error);

  transport->enqueue(FakeReply::json(200, envelope(Json::array())));
  const auto occurrences =
      runTask(clock, CalendarApi(client).getMergedCalendarEvents(DateTime::utc(2025, 6, 1),
                                                                 DateTime::utc(2025, 6, 2), u"personal"_s));
  ASSERT_TRUE(occurrences.data);
  EXPECT_TRUE(occurrences.data->data.isEmpty());

  // A scan reply without `data` fails as unknown and still carries the reply.
  const Json withoutData = {{"success", true}, {"error", nullptr}, {"meta", {{"requestId", "r1"}}}};
  transport->enqueue(FakeReply::json(200, withoutData));
  auto failure = httpFailure(
      clock, EventsCheckInApi(client).scanEventBadge(
                 12, {.payload = u"evt:12:abc"_s, .scope = EventBadgeScanRequestScopeEnum::EVENT}));
  EXPECT_EQ(decodeFault(failure), u"ScanEventBadgeApiResponse.data"_s);

  // So does a calendar reply without `meta`, though its status was a success.
  transport->enqueue(
      FakeReply::json(201, Json{{"success", true}, {"data", Json::object()}, {"error", nullptr}}));
  failure = httpFailure(clock, CalendarFeedApi(client).revokeCalendarFeed(3));
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind(), HttpErrorKind::unknown);
  EXPECT_EQ(failure->response()->statusCode, 201);
}

}  // namespace
}  // namespace halvoren::api
