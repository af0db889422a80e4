// The event families' models: which keys they require, which plain texts keep any value and which scopes are
// closed lists, how days and instants read and write, and a full round trip of the largest model of each.
#include "foundation/json/json.h"
#include "halvoren_api/model/event_checkin_models.h"
#include "halvoren_api/model/event_feeds_models.h"
#include "halvoren_api/model/event_registration_models.h"
#include "halvoren_api/model/events_models.h"
#include "halvoren_api/src/model/model_testing.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren::api {
namespace {

using foundation::Json;
using testing::expectModelCases;
using testing::ModelCodecs;
using testing::roundTrip;

// The required keys of an event, in the server's usual order.
const std::string kEventHeadText =
    R"({"id":4,"title":"Camp","slug":"camp","startsAt":"2025-06-01T09:00:00Z","endsAt":"2025-06-03T18:00:00Z",)"
    R"("startsOn":"2025-06-01","endsOn":"2025-06-03","timezone":"Europe/Moscow","status":"PUBLISHED",)"
    R"("isKeyEvent":true,"createdAt":"2025-01-01T00:00:00Z","updatedAt":"2025-01-02T00:00:00Z")";
const std::string kSessionHead = R"({"id":1,"type":"SEMINAR","title":"S","startsAt":"2025-06-01T10:00:00Z",)"
                                 R"("endsAt":"2025-06-01T11:00:00Z","speakerIds":[])";

TEST(EventModelsTest, EventsAndSchedules) {
  const ModelCodecs codecs = {
      {"EventResponse", roundTrip<EventResponse>()},
      {"EventSessionResponse", roundTrip<EventSessionResponse>()},
      {"EventLocationResponse", roundTrip<EventLocationResponse>()},
      {"GetEventScheduleApiResponse", roundTrip<GetEventScheduleApiResponse>()},
      {"ListEventsApiResponse", roundTrip<ListEventsApiResponse>()},
  };
  const std::string schedule =
      R"({"success":true,"meta":{"requestId":"r"},"data":{"event":)" + kEventHeadText +
      R"(,"showInShowcase":false},"tracks":[],"locations":[],"speakers":[],"sessions":[]}})";
  expectModelCases(
      codecs,
      {
          {"EventResponse", kEventHeadText + "}", nullptr, "EventResponse", "showInShowcase",
           "Required keys are missing: showInShowcase."},
          // A day alone is local midnight, written back as a full local date-time; an offset gives UTC.
          // Numbers are cut to integers; keys the model does not know are dropped; absent ones stay out.
          {"EventResponse",
           kEventHeadText +
               R"(,"showInShowcase":true,"startsAt":"2025-06-01T12:00:00+03:00",)"
               R"("reminderOffsetsMinutes":[10.0,60],"streamLinkLeadMinutes":15.9,"venue":null,"newKey":1})",
           R"({"id":4,"title":"Camp","slug":"camp","startsAt":"2025-06-01T09:00:00.000Z",)"
           R"("endsAt":"2025-06-03T18:00:00.000Z","startsOn":"2025-06-01T00:00:00.000",)"
           R"("endsOn":"2025-06-03T00:00:00.000","timezone":"Europe/Moscow","status":"PUBLISHED","isKeyEvent":true,)"
           R"("showInShowcase":true,"reminderOffsetsMinutes":[10,60],"streamLinkLeadMinutes":15,)"
           R"("createdAt":"2025-01-01T00:00:00.000Z","updatedAt":"2025-01-02T00:00:00.000Z"})"},
          {"EventResponse", kEventHeadText + R"(,"showInShowcase":true,"status":"DRAFT","isKeyEvent":"yes"})",
           nullptr, "EventResponse", "isKeyEvent", "Expected a boolean, but got a string."},
          {"EventResponse", kEventHeadText + R"(,"showInShowcase":true,"startsOn":"1 June"})", nullptr,
           "EventResponse", "startsOn"},
          // Parts nest to any depth; one bad part anywhere fails the whole session.
          {"EventSessionResponse",
           kSessionHead + R"(,"parts":[)" + kSessionHead + R"(,"id":2,"parts":[)" + kSessionHead +
               R"(,"id":3,"myStream":null}]},)" + kSessionHead + R"(,"id":4}]})",
           R"({"id":1,"type":"SEMINAR","title":"S","startsAt":"2025-06-01T10:00:00.000Z",)"
           R"("endsAt":"2025-06-01T11:00:00.000Z","speakerIds":[],"parts":[{"id":2,"type":"SEMINAR","title":"S",)"
           R"("startsAt":"2025-06-01T10:00:00.000Z","endsAt":"2025-06-01T11:00:00.000Z","speakerIds":[],"parts":[)"
           R"({"id":3,"type":"SEMINAR","title":"S","startsAt":"2025-06-01T10:00:00.000Z",)"
           R"("endsAt":"2025-06-01T11:00:00.000Z","speakerIds":[]}]},{"id":4,"type":"SEMINAR","title":"S",)"
           R"("startsAt":"2025-06-01T10:00:00.000Z","endsAt":"2025-06-01T11:00:00.000Z","speakerIds":[]}]})"},
          {"EventSessionResponse",
           kSessionHead + R"(,"parts":[)" + kSessionHead +
               R"(,"id":2,"parts":[{"id":3,"type":"MEAL","title":"L",)"
               R"("startsAt":"2025-06-01T10:00:00Z","endsAt":"2025-06-01T11:00:00Z"}]}]})",
           nullptr, "EventSessionResponse", "speakerIds", "Required keys are missing: speakerIds."},
          {"EventSessionResponse", kSessionHead + R"(,"speakerIds":null})", nullptr, "EventSessionResponse",
           "speakerIds"},
          {"EventSessionResponse", kSessionHead + R"(,"myStream":{"streamId":1,"groupId":2}})", nullptr,
           "EventMyStreamResponse", "streamName"},
          {"EventLocationResponse", R"({"id":1,"name":"Hall","mediaKeys":[]})",
           R"({"id":1,"name":"Hall","mediaKeys":[]})"},
          {"EventLocationResponse", R"({"id":1,"name":"Hall","capacity":12.9})", nullptr,
           "EventLocationResponse", "mediaKeys"},
          // `error` reads whatever it holds and is written as an empty object, but must be there.
          {"ListEventsApiResponse",
           R"({"success":true,"data":[],"error":{"code":"X"},"meta":{"requestId":"r"}})",
           R"({"success":true,"data":[],"error":{},"meta":{"requestId":"r"}})"},
          {"GetEventScheduleApiResponse", schedule, nullptr, "GetEventScheduleApiResponse", "error",
           "Required keys are missing: error."},
          {"GetEventScheduleApiResponse",
           R"({"success":true,"data":null,"error":null,"meta":{"requestId":"r"}})", nullptr,
           "GetEventScheduleApiResponse", "data"},
      });
  // A null `error` and an object in it read alike.
  const std::string withNull = schedule.substr(0, schedule.size() - 1) + R"(,"error":null})";
  const std::string withObject = schedule.substr(0, schedule.size() - 1) + R"(,"error":{"code":"E"}})";
  EXPECT_EQ(GetEventScheduleApiResponse::fromJson(Json::parse(withNull)),
            GetEventScheduleApiResponse::fromJson(Json::parse(withObject)));
}

TEST(EventModelsTest, TheSessionWritesBackWhatItRead) {
  // Every field present, keys in the model's order and values in their written form.
  const QByteArray full =
      R"({"id":7,"parentSessionId":1,"trackId":2,"locationId":3,"effectiveLocationId":4,"type":"WORKSHOP",)"
      R"("audience":"TEAM","title":"Prayer walk","description":"Meet at the gate","startsAt":"2025-06-01T10:00:00.000Z",)"
      R"("endsAt":"2025-06-01T11:30:00.000Z","speakerIds":[5,6],"hostSpeakerIds":[5],"hasMaterials":true,)"
      R"("parts":[{"id":8,"type":"BREAK","title":"Tea","startsAt":"2025-06-01T10:45:00.000Z",)"
      R"("endsAt":"2025-06-01T11:00:00.000Z","speakerIds":[]}],"requiresRegistration":true,"capacity":40,)"
      R"("seatsTaken":12,"seatsLeft":28,"registrationOpensAt":"2025-05-01T00:00:00.000Z",)"
      R"("registrationClosesAt":"2025-05-31T21:00:00.000Z","registrationOpen":false,"attendanceTracking":true,)"
      R"("reminderOffsetsMinutes":[15,60],"streamGroupId":9,"myStream":{"streamId":1,"groupId":9,)"
      R"("groupName":"Streams","streamName":"Blue","locationId":3,"locationName":"Hall"},)"
      R"("streamUrl":"https://example.com/live","streamVisibility":"PARTICIPANTS",)"
      R"("streamAvailableAt":"2025-06-01T09:50:00.123456Z"})";
  EXPECT_EQ(foundation::dumpJson(EventSessionResponse::fromJson(Json::parse(full)).toJson()), full);
}

TEST(EventModelsTest, PublicEvent) {
  const std::string head =
      R"({"id":4,"slug":"camp","title":"Camp","startsAt":"2025-06-01T09:00:00Z","endsAt":"2025-06-02T09:00:00Z",)"
      R"("timezone":"Europe/Moscow","speakers":[],"sessions":[])";
  expectModelCases(
      {{"PublicEventResponse", roundTrip<PublicEventResponse>()},
       {"PublicEventSession", roundTrip<PublicEventSession>()}},
      {
          {"PublicEventResponse", head + R"(,"registration":{"open":false,"formId":null}})",
           R"({"id":4,"slug":"camp","title":"Camp","startsAt":"2025-06-01T09:00:00.000Z",)"
           R"("endsAt":"2025-06-02T09:00:00.000Z","timezone":"Europe/Moscow","speakers":[],"sessions":[],)"
           R"("registration":{"open":false}})"},
          {"PublicEventResponse", head + R"(,"registration":null})", nullptr, "PublicEventResponse",
           "registration"},
          {"PublicEventResponse", head + "}", nullptr, "PublicEventResponse", "registration",
           "Required keys are missing: registration."},
          {"PublicEventResponse",
           head + R"(,"registration":{"open":true,"formId":3,"mySubmission":{"id":12,"submittedAt":null}}})",
           nullptr, "MySubmissionBrief", "submittedAt"},
          {"PublicEventResponse", head + R"(,"registration":{"open":true,"mySubmission":{"id":12}}})",
           nullptr, "MySubmissionBrief", "submittedAt", "Required keys are missing: submittedAt."},
          {"PublicEventSession",
           R"({"id":1,"title":"T","startsAt":"2025-06-01T09:00:00Z","endsAt":"2025-06-01T10:00:00Z","type":"X"})",
           R"({"id":1,"title":"T","startsAt":"2025-06-01T09:00:00.000Z","endsAt":"2025-06-01T10:00:00.000Z",)"
           R"("type":"X"})"},
          {"PublicEventSession",
           R"({"id":1,"title":"T","startsAt":"2025-06-01T09:00:00Z",)"
           R"("endsAt":"2025-06-01T10:00:00Z"})",
           nullptr, "PublicEventSession", "type"},
      });
}

TEST(EventModelsTest, CheckIn) {
  const std::string result =
      R"({"verdict":"OK","recorded":true,"scope":"EVENT","method":"QR","participantId":7,)"
      R"("role":"GUEST","paymentStatus":"PAID","attendanceMarked":false)";
  expectModelCases(
      {{"EventManualCheckInRequest", roundTrip<EventManualCheckInRequest>()},
       {"EventBadgeScanRequest", roundTrip<EventBadgeScanRequest>()},
       {"EventCheckInContextResponse", roundTrip<EventCheckInContextResponse>()},
       {"EventCheckInResultResponse", roundTrip<EventCheckInResultResponse>()},
       {"EventRegisterAndCheckInResponse", roundTrip<EventRegisterAndCheckInResponse>()},
       {"SearchEventCheckInParticipantsApiResponse", roundTrip<SearchEventCheckInParticipantsApiResponse>()}},
      {
          // The request scopes are closed lists.
          {"EventManualCheckInRequest", R"({"participantId":7,"scope":"DESK"})", nullptr,
           "EventManualCheckInRequest", "scope", "`DESK` is not one of the supported values: EVENT, SESSION"},
          {"EventManualCheckInRequest", R"({"participantId":7,"scope":null})", nullptr,
           "EventManualCheckInRequest", "scope"},
          {"EventManualCheckInRequest", R"({"participantId":7})", nullptr, "EventManualCheckInRequest",
           "scope", "Required keys are missing: scope."},
          {"EventManualCheckInRequest", R"({"participantId":7,"scope":"SESSION"})",
           R"({"participantId":7,"scope":"SESSION"})"},
          {"EventBadgeScanRequest", R"({"payload":"p","scope":"EVENT","targets":[{"scope":"EVERYWHERE"}]})",
           nullptr, "EventCheckInTargetRequest", "scope"},
          {"EventCheckInContextResponse",
           R"({"volunteer":true,"desk":false,"sessions":[],"canScanAll":null})",
           R"({"volunteer":true,"desk":false,"sessions":[]})"},
          {"EventCheckInContextResponse", R"({"volunteer":true,"desk":false})", nullptr,
           "EventCheckInContextResponse", "sessions"},
          // The reply's verdict, scope and payment state are plain text and keep any value.
          {"EventCheckInResultResponse",
           result + R"(,"verdict":"BANNED","scope":"ROOM","paymentStatus":"REFUNDED","sessionId":12.0})",
           R"({"verdict":"BANNED","recorded":true,"scope":"ROOM","sessionId":12,"method":"QR","participantId":7,)"
           R"("role":"GUEST","paymentStatus":"REFUNDED","attendanceMarked":false})"},
          {"EventCheckInResultResponse",
           result + R"(,"targets":[{"scope":"SESSION","eligible":true,"preferred":false}]})", nullptr,
           "EventCheckInTargetOption", "alreadyCheckedIn"},
          {"EventRegisterAndCheckInResponse",
           R"({"result":)" + result + R"(},"overCapacity":true,"seatsTaken":3.0})",
           R"({"result":{"verdict":"OK","recorded":true,"scope":"EVENT","method":"QR","participantId":7,)"
           R"("role":"GUEST","paymentStatus":"PAID","attendanceMarked":false},"overCapacity":true,"seatsTaken":3})"},
          {"EventRegisterAndCheckInResponse",
           R"({"result":)" + result + R"(},"overCapacity":true,"capacity":5})", nullptr,
           "EventRegisterAndCheckInResponse", "seatsTaken"},
          // The search page may come without its pagination record.
          {"SearchEventCheckInParticipantsApiResponse",
           R"({"success":true,"data":[{"participantId":1,"role":"GUEST","paymentStatus":"PENDING",)"
           R"("registeredForSession":false}],"error":null,"meta":{"requestId":"r"}})",
           R"({"success":true,"data":[{"participantId":1,"role":"GUEST","paymentStatus":"PENDING",)"
           R"("registeredForSession":false}],"error":{},"meta":{"requestId":"r"}})"},
      });

  const QByteArray full =
      R"({"verdict":"TARGET_AMBIGUOUS","recorded":false,"checkedAt":"2025-06-01T09:00:00.000Z","scope":"SESSION",)"
      R"("sessionId":12,"sessionTitle":"Morning","method":"QR","participantId":7,"displayName":"Anna",)"
      R"("categoryName":"Youth","role":"GUEST","paymentStatus":"PENDING","avatarUrl":"https://example.com/a.png",)"
      R"("attendanceMarked":true,"targets":[{"scope":"SESSION","sessionId":12,"title":"Morning",)"
      R"("startsAt":"2025-06-01T09:00:00.000Z","endsAt":"2025-06-01T10:00:00.000Z","locationName":"Hall",)"
      R"("requiresRegistration":true,"registered":false,"eligible":true,"alreadyCheckedIn":false,)"
      R"("checkedAt":"2025-06-01T09:01:00.000Z","preferred":true}]})";
  EXPECT_EQ(foundation::dumpJson(EventCheckInResultResponse::fromJson(Json::parse(full)).toJson()), full);
}

TEST(EventModelsTest, RegistrationBadgeAndMaterials) {
  const std::string registration =
      R"({"sessionId":3,"status":"REGISTERED","registeredAt":"2025-05-01T10:00:00Z")";
  const std::string envelopeTail = R"(,"meta":{"requestId":"r"}})";
  expectModelCases(
      {{"EventSessionRegistrationResultResponse", roundTrip<EventSessionRegistrationResultResponse>()},
       {"EventSessionRegistrationResponse", roundTrip<EventSessionRegistrationResponse>()},
       {"EventMyScheduleResponse", roundTrip<EventMyScheduleResponse>()},
       {"EventMyBadgeResponse", roundTrip<EventMyBadgeResponse>()},
       {"ListEventSessionMaterialsApiResponse", roundTrip<ListEventSessionMaterialsApiResponse>()}},
      {
          // An empty list of conflicts is still written.
          {"EventSessionRegistrationResultResponse",
           R"({"registration":)" + registration +
               R"(},"sessionId":3,"seatsTaken":3.0,"conflictingSessionIds":[]})",
           R"({"registration":{"sessionId":3,"status":"REGISTERED","registeredAt":"2025-05-01T10:00:00.000Z"},)"
           R"("sessionId":3,"seatsTaken":3,"conflictingSessionIds":[]})"},
          {"EventSessionRegistrationResultResponse",
           R"({"registration":)" + registration +
               R"(},"sessionId":3,"seatsTaken":3,"seatsLeft":1,"overCapacity":false})",
           nullptr, "EventSessionRegistrationResultResponse", "conflictingSessionIds",
           "Required keys are missing: conflictingSessionIds."},
          {"EventSessionRegistrationResultResponse",
           R"({"registration":)" + registration +
               R"(},"sessionId":3,"seatsTaken":"3","conflictingSessionIds":[]})",
           nullptr, "EventSessionRegistrationResultResponse", "seatsTaken",
           "Expected a number, but got a string."},
          {"EventSessionRegistrationResponse", registration + R"(,"cancelledAt":null})",
           R"({"sessionId":3,"status":"REGISTERED","registeredAt":"2025-05-01T10:00:00.000Z"})"},
          {"EventMyScheduleResponse",
           R"({"event":)" + kEventHeadText + R"(,"showInShowcase":false},"sessions":[]})", nullptr,
           "EventMyScheduleResponse", "registrations"},
          {"EventMyBadgeResponse",
           R"({"eventId":4,"eventTitle":"Camp","participantId":7,"badgeQr":"evt:4:abc","role":"GUEST","streams":null})",
           R"({"eventId":4,"eventTitle":"Camp","participantId":7,"badgeQr":"evt:4:abc","role":"GUEST"})"},
          {"EventMyBadgeResponse",
           R"({"eventId":4,"eventTitle":"Camp","participantId":7,"badgeQr":"evt:4:abc"})", nullptr,
           "EventMyBadgeResponse", "role"},
          // The materials envelope carries an error body, which a successful reply leaves null.
          {"ListEventSessionMaterialsApiResponse",
           R"({"success":true,"data":[{"id":1,"kind":"FILE","title":"Slides","ordering":0}],"error":null)" +
               envelopeTail,
           R"({"success":true,"data":[{"id":1,"kind":"FILE","title":"Slides","ordering":0}],"error":null,)"
           R"("meta":{"requestId":"r"}})"},
          {"ListEventSessionMaterialsApiResponse",
           R"({"success":false,"data":[],"error":{"code":"EVENTS.X","message":"m"})" + envelopeTail,
           R"({"success":false,"data":[],"error":{"code":"EVENTS.X","message":"m"},"meta":{"requestId":"r"}})"},
          {"ListEventSessionMaterialsApiResponse",
           R"({"success":true,"data":[],"error":{"code":"X"})" + envelopeTail, nullptr, "ErrorBody",
           "message"},
      });

  const QByteArray full =
      R"({"id":1,"kind":"FILE","title":"Slides","ordering":2,"url":"https://example.com/s",)"
      R"("mediaUploadId":5,"mediaKey":"events/1/s.pdf","fileName":"s.pdf",)"
      R"("contentType":"application/pdf","sizeBytes":1536})";
  EXPECT_EQ(foundation::dumpJson(EventSessionMaterialResponse::fromJson(Json::parse(full)).toJson()), full);
}

TEST(EventModelsTest, EventFeeds) {
  expectModelCases(
      {{"EventFeedSubscription", roundTrip<EventFeedSubscription>()},
       {"CreateEventFeedRequest", roundTrip<CreateEventFeedRequest>()}},
      {
          {"EventFeedSubscription", R"({"id":1,"scope":"MY","createdAt":"2025-06-01T09:00:00Z"})",
           R"({"id":1,"scope":"MY","createdAt":"2025-06-01T09:00:00.000Z"})"},
          {"EventFeedSubscription", R"({"id":1,"scope":"MINE","createdAt":"2025-06-01T09:00:00Z"})", nullptr,
           "EventFeedSubscription", "scope", "`MINE` is not one of the supported values: MY, ALL"},
          {"EventFeedSubscription", R"({"id":1,"scope":"ALL","lastUsedAt":"2025-06-01T09:00:00Z"})", nullptr,
           "EventFeedSubscription", "createdAt"},
          {"CreateEventFeedRequest", R"({"scope":"ALL"})", R"({"scope":"ALL"})"},
      });
  const QByteArray full =
      R"({"id":1,"scope":"ALL","feedUrl":"https://example.com/f.ics",)"
      R"("webcalUrl":"webcal://example.com/f.ics","createdAt":"2025-06-01T09:00:00.000Z",)"
      R"("lastUsedAt":"2025-06-02T09:00:00.000"})";
  EXPECT_EQ(foundation::dumpJson(EventFeedSubscription::fromJson(Json::parse(full)).toJson()), full);
}

}  // namespace
}  // namespace halvoren::api
