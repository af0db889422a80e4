// The calendar families' models: required keys, partial updates that write only what is set, reminder sets,
// the closed feed scope, the models only the type registry reaches, and a full round trip of the largest
// model of each family.
#include "foundation/json/json.h"
#include "halvoren_api/model/calendar_feeds_models.h"
#include "halvoren_api/model/calendars_models.h"
#include "halvoren_api/model/workspace_group_audience_models.h"
#include "halvoren_api/src/deserialize/deserialize.h"
#include "halvoren_api/src/model/model_testing.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren::api {
namespace {

using foundation::Json;
using testing::expectModelCases;
using testing::roundTrip;

const std::string kCalendarHead = R"({"id":12.0,"owner":{"type":"USER"},"name":"Home","isArchived":false,)"
                                  R"("createdAt":"2025-01-01T00:00:00Z","updatedAt":"2025-01-02T00:00:00Z")";
const std::string kEventHead = R"({"id":5,"calendarId":12,"title":"Choir","startsAt":"2025-06-01T18:00:00Z",)"
                               R"("allDay":false,"isArchived":false,"createdAt":"2025-01-01T00:00:00Z",)"
                               R"("updatedAt":"2025-01-02T00:00:00Z")";
const std::string kCalendarMeta = R"("meta":{"requestId":"r"})";

TEST(CalendarModelsTest, Calendars) {
  expectModelCases(
      {{"CalendarResponse", roundTrip<CalendarResponse>()},
       {"CalendarVisibility", roundTrip<CalendarVisibility>()},
       {"UpdateCalendarSettingsRequest", roundTrip<UpdateCalendarSettingsRequest>()},
       {"ListCalendarsApiResponse", roundTrip<ListCalendarsApiResponse>()}},
      {
          {"CalendarResponse", kCalendarHead + R"(,"eventCreatePolicy":{"mode":"OWNER"},"settings":null})",
           R"({"id":12,"owner":{"type":"USER"},"name":"Home","eventCreatePolicy":{"mode":"OWNER"},)"
           R"("isArchived":false,"createdAt":"2025-01-01T00:00:00.000Z","updatedAt":"2025-01-02T00:00:00.000Z"})"},
          {"CalendarResponse", kCalendarHead + "}", nullptr, "CalendarResponse", "eventCreatePolicy",
           "Required keys are missing: eventCreatePolicy."},
          {"CalendarResponse", kCalendarHead + R"(,"eventCreatePolicy":{"mode":"OWNER"},"isArchived":null})",
           nullptr, "CalendarResponse", "isArchived", "Expected a boolean, but got null."},
          {"CalendarResponse", kCalendarHead + R"(,"eventCreatePolicy":{"audienceId":3}})", nullptr,
           "CalendarEventCreatePolicy", "mode"},
          {"CalendarVisibility", "{}", "{}"},
          {"CalendarVisibility", R"({"spec":{"base":{"type":"COLLECTIVE","ownerType":"GROUP","ownerId":4}}})",
           R"({"spec":{"base":{"type":"COLLECTIVE","ownerType":"GROUP","ownerId":4}}})"},
          // A cleared colour is an empty text, not an absent one.
          {"UpdateCalendarSettingsRequest", R"({"colorOverride":""})", R"({"colorOverride":""})"},
          {"UpdateCalendarSettingsRequest", R"({"enabled":null,"notificationsEnabled":false})",
           R"({"notificationsEnabled":false})"},
          {"ListCalendarsApiResponse", R"({"success":true,"data":[],"error":null,)" + kCalendarMeta + "}",
           nullptr, "ListCalendarsApiResponse", "pagination", "Required keys are missing: pagination."},
          {"ListCalendarsApiResponse",
           R"({"success":true,"data":[],"error":null,)" + kCalendarMeta + R"(,"pagination":null})", nullptr,
           "ListCalendarsApiResponse", "pagination"},
      });
}

TEST(CalendarModelsTest, CalendarEventsAndOccurrences) {
  expectModelCases(
      {{"CalendarEventResponse", roundTrip<CalendarEventResponse>()},
       {"CalendarEventRecurrence", roundTrip<CalendarEventRecurrence>()},
       {"CalendarEventRegistration", roundTrip<CalendarEventRegistration>()},
       {"CreateCalendarEventRequest", roundTrip<CreateCalendarEventRequest>()},
       {"UpdateCalendarEventRequest", roundTrip<UpdateCalendarEventRequest>()},
       {"CalendarOccurrence", roundTrip<CalendarOccurrence>()},
       {"ListCalendarOccurrencesApiResponse", roundTrip<ListCalendarOccurrencesApiResponse>()}},
      {
          // The reminder set keeps the first of each value in order; a null end is no end.
          {"CalendarEventResponse", kEventHead + R"(,"reminderOffsetsMinutes":[15,15,5],"endsAt":null})",
           R"({"id":5,"calendarId":12,"title":"Choir","startsAt":"2025-06-01T18:00:00.000Z","allDay":false,)"
           R"("reminderOffsetsMinutes":[15,5],"isArchived":false,"createdAt":"2025-01-01T00:00:00.000Z",)"
           R"("updatedAt":"2025-01-02T00:00:00.000Z"})"},
          {"CalendarEventResponse", kEventHead + R"(,"title":null})", nullptr, "CalendarEventResponse",
           "title", "Expected a string, but got null."},
          {"CalendarEventResponse", kEventHead + R"(,"exdates":["2025-06-08T18:00:00Z","soon"]})", nullptr,
           "CalendarEventResponse", "exdates"},
          {"CalendarEventResponse",
           kEventHead +
               R"(,"registration":{"forms":[{"id":1,"title":"F","audience":"ALL"}],"registeredCount":0,)"
               R"("state":"OPEN"}})",
           nullptr, "CalendarEventRegistrationForm", "status"},
          {"CalendarEventRecurrence", R"({"preset":"WEEKLY","interval":null})", R"({"preset":"WEEKLY"})"},
          {"CalendarEventRegistration", R"({"forms":[],"registeredCount":3.0,"state":"FULL"})",
           R"({"forms":[],"registeredCount":3,"state":"FULL"})"},
          // The create request reads a missing `allDay` as false and always writes it; the update leaves it
          // out.
          {"CreateCalendarEventRequest", R"({"title":"T","startsAt":"2025-06-01T18:00:00"})",
           R"({"title":"T","startsAt":"2025-06-01T18:00:00.000","allDay":false})"},
          {"CreateCalendarEventRequest", R"({"title":"T"})", nullptr, "CreateCalendarEventRequest",
           "startsAt"},
          {"UpdateCalendarEventRequest", "{}", "{}"},
          {"UpdateCalendarEventRequest", R"({"title":"T","allDay":null,"reminderOffsetsMinutes":[]})",
           R"({"title":"T","reminderOffsetsMinutes":[]})"},
          {"CalendarOccurrence",
           R"({"occurrenceId":"5:1","calendarId":12,"eventId":5,"title":"Choir","occurrenceStart":"2025-06-01T18:00:00Z",)"
           R"("allDay":false,"isOverride":false,"color":null,"recurrenceId":null})",
           R"({"occurrenceId":"5:1","calendarId":12,"eventId":5,"title":"Choir",)"
           R"("occurrenceStart":"2025-06-01T18:00:00.000Z","allDay":false,"isOverride":false})"},
          {"ListCalendarOccurrencesApiResponse",
           R"({"success":true,"data":[{"occurrenceId":"5:1","calendarId":12,"eventId":5,"title":"Choir",)"
           R"("occurrenceStart":"2025-06-01T18:00:00Z","allDay":false}],"error":null,)" +
               kCalendarMeta + "}",
           nullptr, "CalendarOccurrence", "isOverride"},
      });

  const QByteArray full =
      R"({"id":5,"calendarId":12,"title":"Choir","description":"Weekly practice","location":"Hall",)"
      R"("startsAt":"2025-06-01T18:00:00.000Z","endsAt":"2025-06-01T20:00:00.000Z","timezone":"Europe/Moscow",)"
      R"("allDay":false,"reminderOffsetMinutes":30,"reminderOffsetsMinutes":[60,0],)"
      R"("recurrence":{"preset":"MONTHLY_WEEKDAY","interval":1,"byWeekday":["SUNDAY"],"monthWeek":-1,)"
      R"("byMonthDay":1,"until":"2025-12-31T21:00:00.000Z","count":10},)"
      R"("exdates":["2025-06-29T18:00:00.000Z"],"audience":{"audienceId":3},"masterEventId":4,)"
      R"("recurrenceId":"2025-06-01T18:00:00.000Z","registrationDeadline":"2025-05-31T18:00:00.000Z",)"
      R"("capacity":40,"registration":{"forms":[{"id":1,"title":"F","audience":"MEMBERS","status":"PUBLISHED",)"
      R"("mySubmission":{"id":9,"submittedAt":"2025-05-01T10:00:00.000Z"}}],"registeredCount":12,"state":"OPEN"},)"
      R"("isArchived":true,"archivedAt":"2025-07-01T00:00:00.000Z","createdAt":"2025-01-01T00:00:00.000Z",)"
      R"("updatedAt":"2025-01-02T00:00:00.000Z"})";
  EXPECT_EQ(foundation::dumpJson(CalendarEventResponse::fromJson(Json::parse(full)).toJson()), full);
}

TEST(CalendarModelsTest, CalendarFeeds) {
  expectModelCases(
      {{"CalendarFeedSubscription", roundTrip<CalendarFeedSubscription>()},
       {"CalendarFeedSubscriptionList", roundTrip<CalendarFeedSubscriptionList>()},
       {"CreateCalendarFeedRequest", roundTrip<CreateCalendarFeedRequest>()},
       {"IssueCalendarFeedTokenApiResponse", roundTrip<IssueCalendarFeedTokenApiResponse>()}},
      {
          {"CalendarFeedSubscription", R"({"id":1,"scope":"ALL","createdAt":"2025-06-01T09:00:00Z"})",
           R"({"id":1,"scope":"ALL","createdAt":"2025-06-01T09:00:00.000Z"})"},
          {"CalendarFeedSubscriptionList",
           R"({"subscriptions":[{"id":1,"scope":"ALL","createdAt":"2025-06-01T09:00:00Z"},)"
           R"({"id":2,"scope":"GROUP","createdAt":"2025-06-01T09:00:00Z"}]})",
           nullptr, "CalendarFeedSubscription", "scope",
           "`GROUP` is not one of the supported values: ALL, CALENDAR"},
          {"CalendarFeedSubscriptionList", "{}", nullptr, "CalendarFeedSubscriptionList", "subscriptions"},
          {"CreateCalendarFeedRequest", R"({"scope":"CALENDAR","label":"PC","calendarId":12})",
           R"({"scope":"CALENDAR","calendarId":12,"label":"PC"})"},
          {"IssueCalendarFeedTokenApiResponse",
           R"({"success":true,"data":{"token":"t","feedUrl":"https://f","webcalUrl":null},"error":null,)" +
               kCalendarMeta + "}",
           nullptr, "CalendarFeedToken", "webcalUrl"},
      });
  const QByteArray full =
      R"({"id":1,"scope":"CALENDAR","calendarId":12,"calendarName":"Home","label":"PC",)"
      R"("feedUrl":"https://example.com/f.ics","webcalUrl":"webcal://example.com/f.ics",)"
      R"("createdAt":"2025-06-01T09:00:00.000Z","lastUsedAt":"2025-06-02T09:00:00.000Z"})";
  EXPECT_EQ(foundation::dumpJson(CalendarFeedSubscription::fromJson(Json::parse(full)).toJson()), full);
}

TEST(CalendarModelsTest, ModelsOnlyTheRegistryReaches) {
  expectModelCases(
      {{"CalendarEventNotifyRequest", roundTrip<CalendarEventNotifyRequest>()},
       {"CalendarEventNotifyPreview", roundTrip<CalendarEventNotifyPreview>()},
       {"CalendarEventNotifyResult", roundTrip<CalendarEventNotifyResult>()},
       {"GroupAudienceConfig", roundTrip<GroupAudienceConfig>()},
       {"UpdateWorkspaceGroupAudienceRequest", roundTrip<UpdateWorkspaceGroupAudienceRequest>()},
       {"GroupAudienceSyncStats", roundTrip<GroupAudienceSyncStats>()}},
      {
          {"CalendarEventNotifyRequest", R"({"audience":null})", "{}"},
          {"CalendarEventNotifyPreview", R"({"recipientsCount":3.0})", R"({"recipientsCount":3})"},
          {"CalendarEventNotifyPreview", "{}", nullptr, "CalendarEventNotifyPreview", "recipientsCount"},
          {"CalendarEventNotifyResult", R"({"recipientsCount":3})", nullptr, "CalendarEventNotifyResult",
           "sent"},
          {"GroupAudienceConfig", R"({"subscriptionMode":"AUTO"})", R"({"subscriptionMode":"AUTO"})"},
          {"UpdateWorkspaceGroupAudienceRequest", R"({"audienceId":3})", nullptr,
           "UpdateWorkspaceGroupAudienceRequest", "subscriptionMode"},
          {"GroupAudienceSyncStats", R"({"subscribed":2.0,"removed":0})", R"({"subscribed":2,"removed":0})"},
          {"GroupAudienceSyncStats", R"({"subscribed":2})", nullptr, "GroupAudienceSyncStats", "removed"},
      });

  // The registry builds every envelope of these families by its class name, those no operation returns too.
  const Json page = Json::parse(R"({"success":true,"data":[],"error":null,"meta":{"requestId":"r"},)"
                                R"("pagination":{"page":0,"size":20,"totalElements":0,"totalPages":0}})");
  EXPECT_TRUE(
      deserialize<ListCalendarEventsApiResponse>(page, u"ListCalendarEventsApiResponse"_s).data.isEmpty());
  EXPECT_EQ(deserialize<ListCalendarsApiResponse>(page, u"ListCalendarsApiResponse"_s).pagination.size, 20);
  const Json token =
      Json::parse(R"({"success":true,"data":{"token":"t","feedUrl":"https://f","webcalUrl":"webcal://f"},)"
                  R"("error":{},"meta":{"requestId":"r"}})");
  EXPECT_EQ(deserialize<IssueCalendarFeedTokenApiResponse>(token, u"IssueCalendarFeedTokenApiResponse"_s)
                .data.token,
            u"t"_s);
  const Json stats = Json::parse(
      R"({"success":true,"data":{"subscribed":1,"removed":2},"error":null,"meta":{"requestId":"r"}})");
  EXPECT_EQ(deserialize<UpdateWorkspaceGroupAudienceApiResponse>(stats,
                                                                 u"UpdateWorkspaceGroupAudienceApiResponse"_s)
                .data.removed,
            2);
  const Json notified = Json::parse(
      R"({"success":true,"data":{"sent":true,"recipientsCount":4},"error":null,"meta":{"requestId":"r"}})");
  EXPECT_EQ(deserialize<NotifyCalendarEventApiResponse>(notified, u"NotifyCalendarEventApiResponse"_s)
                .data.recipientsCount,
            4);
}

}  // namespace
}  // namespace halvoren::api
