// The event administration models, read and written by class name through the type registry: defaults read
// for absent or null keys and written back, optional keys left out, integers cut toward zero, the one
// envelope whose `error` is an error body, and the edge cases of sessions, streams, participants, badges,
// check-in and imports.
#include "foundation/json/json.h"
#include "halvoren_api/src/model/model_testing.h"
#include "halvoren_api/src/model/registry_model_testing.h"

#include <string>

#include <gtest/gtest.h>

namespace halvoren::api {
namespace {

using testing::NamedModelCase;

using testing::codecs;
using testing::envelope;
using testing::replaced;
using testing::written;

using testing::kPage;

TEST(EventAdminModelsTest, EventsRegistrationCategoriesLocationsAndTracks) {
  const NamedModelCase cases[] = {
      {"a copy with its start only",
       {"CopyEventRequest", R"({"startsAt":"2024-05-01"})",
        R"({"startsAt":"2024-05-01T00:00:00.000","copyTeam":false})"}},
      {"a new event takes its four defaults",
       {"CreateEventRequest", R"({"timezone":"Europe/Moscow","title":"Camp"})",
        R"({"title":"Camp","timezone":"Europe/Moscow","isKeyEvent":false,"showInShowcase":false,)"
        R"("attendanceEscalationEnabled":true,"streamLinkLeadMinutes":15})"}},
      {"a default replaces null",
       {"CreateEventRequest",
        R"({"title":"Camp","timezone":"UTC","isKeyEvent":null,"streamLinkLeadMinutes":null,"calendarId":7.9,)"
        R"("reminderOffsetsMinutes":[60.5,-1.5],"escalationOffsetsMinutes":[]})",
        R"({"title":"Camp","timezone":"UTC","isKeyEvent":false,"showInShowcase":false,"calendarId":7,)"
        R"("reminderOffsetsMinutes":[60,-1],"attendanceEscalationEnabled":true,"escalationOffsetsMinutes":[],)"
        R"("streamLinkLeadMinutes":15})"}},
      {"a change has no defaults",
       {"UpdateEventRequest", R"({"isKeyEvent":null,"streamLinkLeadMinutes":null,"status":"PUBLISHED"})",
        R"({"status":"PUBLISHED"})"}},
      {"an empty change", {"UpdateEventRequest", "{}", "{}"}},
      {"a new event without its time zone",
       {"CreateEventRequest", R"({"title":"Camp"})", nullptr, "CreateEventRequest", "timezone",
        "Required keys are missing: timezone."}},
      {"a new event with a null title",
       {"CreateEventRequest", R"({"title":null,"timezone":"UTC"})", nullptr, "CreateEventRequest", "title",
        "Expected a string, but got null."}},
      {"a null among the reminder offsets",
       {"CreateEventRequest", R"({"title":"t","timezone":"UTC","reminderOffsetsMinutes":[5,null]})", nullptr,
        "CreateEventRequest", "reminderOffsetsMinutes", "Expected a number, but got null."}},
      {"a day without a time is a date-time",
       {"UpdateEventRequest", R"({"startsOn":"2024-05-01","endsOn":"2024-05-03T00:00:00Z"})",
        R"({"startsOn":"2024-05-01T00:00:00.000","endsOn":"2024-05-03T00:00:00.000Z"})"}},
      {"registration settings without forms",
       {"EventRegistrationSettings", R"({"submissionCount":0,"conversionMode":"AUTO"})", nullptr,
        "EventRegistrationSettings", "forms", "Required keys are missing: forms."}},
      {"registration settings with no forms",
       {"GetEventRegistrationSettingsApiResponse",
        envelope(R"({"submissionCount":3.9,"conversionMode":"AUTO","forms":[],"capacity":null})"),
        written(R"({"submissionCount":3,"conversionMode":"AUTO","forms":[]})")}},
      {"a category without its participant count fails the list",
       {"ListEventCategoriesApiResponse", envelope(R"([{"id":1,"name":"Adults","sortOrder":0}])"), nullptr,
        "EventCategoryResponse", "participantsCount", "Required keys are missing: participantsCount."}},
      {"a category without an order has none",
       {"CreateEventCategoryRequest", R"({"name":"Kids","sortOrder":null})", R"({"name":"Kids"})"}},
      {"a track without an order is first",
       {"CreateEventTrackRequest", R"({"title":"Main"})", R"({"title":"Main","sortOrder":0})"}},
      {"empty changes of a category, a location and a track", {"UpdateEventTrackRequest", "{}", "{}"}},
      {"an empty location change", {"UpdateEventLocationRequest", "{}", "{}"}},
      {"a media key that is no text",
       {"CreateEventLocationRequest", R"({"name":"Hall","mediaKeys":["a",1]})", nullptr,
        "CreateEventLocationRequest", "mediaKeys", "Expected a string, but got a number."}},
      {"an envelope with null data",
       {"CreateEventCategoryApiResponse", envelope("null"), nullptr, "CreateEventCategoryApiResponse", "data",
        "Expected an object, but got null."}},
  };
  testing::expectNamedModelCases(codecs(), cases);
}

TEST(EventAdminModelsTest, SessionsSpeakersMaterialsAttendanceAndFeeds) {
  const std::string material = R"({"id":1,"kind":"LINK","title":"Slides","ordering":0,"url":"https://x"})";
  const NamedModelCase cases[] = {
      {"a session without its type and end",
       {"CreateEventSessionRequest", R"({"title":"t","startsAt":"2024-05-01T10:00:00Z"})", nullptr,
        "CreateEventSessionRequest", "type", "Required keys are missing: type, endsAt."}},
      {"a session start that is no date",
       {"CreateEventSessionRequest",
        R"({"type":"TALK","title":"t","startsAt":"10 am","endsAt":"2024-05-01T11:00:00Z"})", nullptr,
        "CreateEventSessionRequest", "startsAt", "Invalid date format"}},
      {"a session with its four required keys",
       {"CreateEventSessionRequest",
        R"({"endsAt":"2024-05-01T11:00:00Z","startsAt":"2024-05-01T10:00:00Z","title":"t","type":"TALK"})",
        R"({"type":"TALK","title":"t","startsAt":"2024-05-01T10:00:00.000Z","endsAt":"2024-05-01T11:00:00.000Z"})"}},
      {"an empty session change", {"UpdateEventSessionRequest", R"({"startsAt":null})", "{}"}},
      {"an empty speaker change", {"UpdateEventSpeakerRequest", "{}", "{}"}},
      {"speakers given null",
       {"UpdateEventSessionSpeakersRequest", R"({"speakerIds":null})", nullptr,
        "UpdateEventSessionSpeakersRequest", "speakerIds", "Expected an array, but got null."}},
      {"no speakers", {"UpdateEventSessionSpeakersRequest", R"({"speakerIds":[]})", R"({"speakerIds":[]})"}},
      {"an attendance line without its optional keys",
       {"EventSessionAttendanceItemResponse", R"({"participantId":1,"status":"ATTENDED","checkedAt":null})",
        R"({"participantId":1,"status":"ATTENDED"})"}},
      {"attendance figures without one count",
       {"EventSessionAttendanceStatResponse",
        R"({"sessionId":1,"title":"t","startsAt":"2024-05-01","endsAt":"2024-05-01","requiresRegistration":true,)"
        R"("finished":false,"registered":3,"attended":2})",
        nullptr, "EventSessionAttendanceStatResponse", "missed", "Required keys are missing: missed."}},
      {"the material reply reads its error body",
       {"EventSessionMaterialApiResponse",
        R"({"success":false,"data":)" + material +
            R"(,"error":{"code":"E","message":"m"},"meta":{"requestId":"r"}})",
        R"({"success":false,"data":)" + material +
            R"(,"error":{"code":"E","message":"m"},"meta":{"requestId":"r"}})"}},
      // A successful reply holds null there: no error, written back as null, rather than a failed reply.
      {"and takes a null one as no error",
       {"EventSessionMaterialApiResponse", envelope(material),
        R"({"success":true,"data":)" + material + R"(,"error":null,"meta":{"requestId":"r"}})"}},
      {"but needs the key",
       {"EventSessionMaterialApiResponse",
        R"({"success":true,"data":)" + material + R"(,"meta":{"requestId":"r"}})", nullptr,
        "EventSessionMaterialApiResponse", "error", "Required keys are missing: error."}},
      {"an error body needs its message",
       {"EventSessionMaterialApiResponse",
        R"({"success":false,"data":)" + material + R"(,"error":{"code":"E"},"meta":{"requestId":"r"}})",
        nullptr, "ErrorBody", "message", nullptr}},
      {"attendance needs its page",
       {"ListEventSessionAttendanceApiResponse", envelope("[]", R"(,"pagination":null)"), nullptr,
        "ListEventSessionAttendanceApiResponse", "pagination", "Expected an object, but got null."}},
      {"figures drop a page", {"GetEventAttendanceApiResponse", envelope("[]", kPage), written("[]")}},
      {"feeds given as an array",
       {"ListEventFeedsApiResponse", envelope("[]"), nullptr, "ListEventFeedsApiResponse", "data",
        "Expected an object, but got an array."}},
      {"no feeds",
       {"ListEventFeedsApiResponse", envelope(R"({"subscriptions":[]})"),
        written(R"({"subscriptions":[]})")}},
      {"a revocation without its flag",
       {"RevokeEventFeedApiResponse", envelope("{}"), nullptr, "EventFeedRevoked", "revoked",
        "Required keys are missing: revoked."}},
  };
  testing::expectNamedModelCases(codecs(), cases);
}

TEST(EventAdminModelsTest, StreamsParticipantsBadgesAndCheckIn) {
  const std::string participant =
      R"({"id":1,"personId":2,"role":"GUEST","regStatus":"NEW","paymentStatus":"NONE",)"
      R"("participationMode":"ONSITE","source":"IMPORT","createdAt":"2024-05-01T10:00:00.000Z"})";
  const std::string layout =
      R"({"preset":"A6","sheetMode":"SINGLE","badgeWidthMm":105,"badgeHeightMm":148.5,)"
      R"("marginMm":5,"qrSizeMm":30,"nameFontPt":24,"secondaryFontPt":12,"showName":true,)"
      R"("showCategory":true,"showRole":false,"showStream":false,"showOrg":false})";
  const NamedModelCase cases[] = {
      {"a distribution mode reads as FILL",
       {"DistributeEventStreamsRequest", R"({"mode":null})", R"({"mode":"FILL"})"}},
      {"and keeps any other",
       {"DistributeEventStreamsRequest", R"({"mode":"BALANCE"})", R"({"mode":"BALANCE"})"}},
      {"rules without overwriting",
       {"ApplyEventStreamCategoryRulesRequest", R"({"rules":[]})",
        R"({"rules":[],"overwriteExisting":false})"}},
      {"rules given null",
       {"ApplyEventStreamCategoryRulesRequest", R"({"rules":null,"overwriteExisting":true})", nullptr,
        "ApplyEventStreamCategoryRulesRequest", "rules", "Expected an array, but got null."}},
      {"an assignment without a stream",
       {"EventStreamAssignmentItem", R"({"participantId":1,"streamId":null})", R"({"participantId":1})"}},
      {"a stream that is no object fails the group",
       {"EventStreamGroupResponse",
        R"({"id":1,"name":"g","sortOrder":0,"streams":[7],"categoryRules":[],"sessionIds":[],"assignedCount":0,)"
        R"("unassignedCount":0})",
        nullptr, "EventStreamGroupResponse", "streams", "Expected an object, but got a number."}},
      {"a stream without its name fails the group",
       {"CreateEventStreamGroupApiResponse",
        envelope(R"({"id":1,"name":"g","sortOrder":0,"streams":[{"id":2,"groupId":1}],"categoryRules":[],)"
                 R"("sessionIds":[],"assignedCount":0,"unassignedCount":0})"),
        nullptr, "EventStreamResponse", "name",
        "Required keys are missing: name, assignedCount, sortOrder."}},
      {"a capacity given as a real",
       {"EventStreamDistributionSlotResponse", R"({"streamId":1,"added":2,"total":3,"capacity":12.9})",
        R"({"streamId":1,"added":2,"total":3,"capacity":12})"}},
      {"a participant with its eight required keys", {"EventParticipantResponse", participant, participant}},
      {"a participant without its source names the key",
       {"EventParticipantResponse", replaced(participant, R"("source":"IMPORT",)", ""), nullptr,
        "EventParticipantResponse", "source", "Required keys are missing: source."}},
      {"a false account flag is kept, an empty stream list too",
       {"EventParticipantResponse",
        replaced(participant, R"("role")", R"("hasAccount":false,"streams":[],"role")"),
        replaced(replaced(participant, R"("role")", R"("hasAccount":false,"role")"), R"("createdAt")",
                 R"("streams":[],"createdAt")")}},
      {"a null role",
       {"CreateEventParticipantApiResponse", envelope(replaced(participant, R"("GUEST")", "null")), nullptr,
        "EventParticipantResponse", "role", "Expected a string, but got null."}},
      {"an empty participant change", {"UpdateEventParticipantRequest", R"({"role":null})", "{}"}},
      {"a volunteer without sessions",
       {"EventVolunteerAssignmentResponse", R"({"participantId":1,"desk":true})", nullptr,
        "EventVolunteerAssignmentResponse", "sessionIds", "Required keys are missing: sessionIds."}},
      {"badge sizes are written as reals",
       {"UpdateEventBadgeLayoutRequest", layout,
        replaced(replaced(replaced(replaced(replaced(layout, ":105,", ":105.0,"), ":5,", ":5.0,"), ":30,",
                                   ":30.0,"),
                          ":24,", ":24.0,"),
                 ":12,", ":12.0,")}},
      {"a category stat without its category",
       {"EventCheckInCategoryStat", R"({"total":5,"arrived":2,"categoryId":null})",
        R"({"total":5,"arrived":2})"}},
      {"a check-in day that is no text",
       {"EventCheckInSummaryResponse", R"({"total":1,"arrived":0,"byCategory":[],"day":20240501})", nullptr,
        "EventCheckInSummaryResponse", "day", "Expected a date-time text, but got a number."}},
      {"the roster needs its page",
       {"ListEventCheckInRosterApiResponse", envelope("[]"), nullptr, "ListEventCheckInRosterApiResponse",
        "pagination", "Required keys are missing: pagination."}},
  };
  testing::expectNamedModelCases(codecs(), cases);
}

TEST(EventAdminModelsTest, Imports) {
  const NamedModelCase cases[] = {
      {"a participant row with its number only",
       {"EventParticipantImportRow", R"({"rowNumber":12.9,"paid":null})", R"({"rowNumber":12})"}},
      {"a row number given as a text",
       {"EventParticipantImportRow", R"({"rowNumber":"1"})", nullptr, "EventParticipantImportRow",
        "rowNumber", "Expected a number, but got a string."}},
      {"paid is a text",
       {"EventParticipantsImportRequest", R"({"rows":[{"rowNumber":1,"paid":true}]})", nullptr,
        "EventParticipantImportRow", "paid", "Expected a string, but got a boolean."}},
      {"a speaker row needs a name",
       {"EventSpeakerImportRow", R"({"rowNumber":1,"name":null})", nullptr, "EventSpeakerImportRow", "name",
        "Expected a string, but got null."}},
      {"a volunteer row reads desk as false",
       {"EventVolunteerImportRow", R"({"rowNumber":1,"sessionTitles":[]})",
        R"({"rowNumber":1,"desk":false,"sessionTitles":[]})"}},
      {"a session title that is no text",
       {"EventVolunteerImportRow", R"({"rowNumber":1,"sessionTitles":[1]})", nullptr,
        "EventVolunteerImportRow", "sessionTitles", "Expected a string, but got a number."}},
      {"a volunteer row result reads its role flag as false",
       {"EventVolunteerImportRowResult",
        R"({"rowNumber":1,"action":"ASSIGN","matchedBy":"PHONE","displayName":"A","warnings":[],"errors":[]})",
        R"({"rowNumber":1,"action":"ASSIGN","displayName":"A","matchedBy":"PHONE","roleWillChange":false,)"
        R"("warnings":[],"errors":[]})"}},
      {"a row result without its errors",
       {"EventParticipantImportRowResult", R"({"rowNumber":1,"action":"ADD","warnings":[]})", nullptr,
        "EventParticipantImportRowResult", "errors", "Required keys are missing: errors."}},
      {"a speaker row result without name and errors lists both",
       {"EventSpeakerImportRowResult", R"({"rowNumber":1,"action":"ADD","warnings":[]})", nullptr,
        "EventSpeakerImportRowResult", "name", "Required keys are missing: name, errors."}},
      {"an issue without its column",
       {"PreviewEventSpeakersImportApiResponse",
        envelope(
            R"({"rows":[{"rowNumber":1,"action":"SKIP","name":"A","warnings":[{"code":"W","message":"m",)"
            R"("column":null}],"errors":[]}],"summary":{"total":1,"toCreate":0,"toUpdate":0,"errorRows":0}})"),
        written(
            R"({"rows":[{"rowNumber":1,"action":"SKIP","name":"A","warnings":[{"code":"W","message":"m"}],)"
            R"("errors":[]}],"summary":{"total":1,"toCreate":0,"toUpdate":0,"errorRows":0}})")}},
      {"an import reply without its meta",
       {"ImportEventVolunteersApiResponse",
        R"({"success":true,"data":{"assigned":1,"rolesGranted":0},"error":null})", nullptr,
        "ImportEventVolunteersApiResponse", "meta", "Required keys are missing: meta."}},
  };
  testing::expectNamedModelCases(codecs(), cases);
}

}  // namespace
}  // namespace halvoren::api
