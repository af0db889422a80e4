// The events records: the defaults a session takes for what the server leaves out, equality that follows
// every field (order in lists, the UTC flag of instants), hashes that agree with it, the fixed text forms,
// the schedule lookups and the sign-up availability rule.
#include "app/features/events/domain/event_feed_subscription.h"
#include "app/features/events/domain/event_my_schedule.h"
#include "app/features/events/domain/event_schedule.h"
#include "app/features/events/domain/events_exception.h"
#include "app/features/events/domain/events_module_tab.h"
#include "app/features/events/domain/events_testing.h"
#include "app/features/events/domain/public_event_exception.h"
#include "app/features/events/domain/session_registration_availability.h"

#include "foundation/time/date_time.h"
#include "halvoren_api/model/event_feeds_models.h"
#include "halvoren_api/model/event_registration_models.h"
#include "halvoren_api/model/events_models.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::DateTime;
using foundation::Json;
using namespace Qt::StringLiterals;
using namespace events_testing;

EventSession sessionOf(const Json& json) {
  return EventSession::fromResponse(api::EventSessionResponse::fromJson(json));
}

EventSchedule scheduleOf(const Json& json) {
  return EventSchedule::fromResponse(api::EventScheduleResponse::fromJson(json));
}

TEST(EventsDomainTest, ASessionTakesTheDefaultsForWhatTheServerLeavesOut) {
  const EventSession bare = sessionOf(sessionJson(1, "2025-06-01T10:00:00Z", "2025-06-01T11:00:00Z"));
  EXPECT_EQ(bare.audience, u"ALL"_s);
  EXPECT_FALSE(bare.isTeamOnly());
  EXPECT_TRUE(bare.hostSpeakerIds.isEmpty());
  EXPECT_TRUE(bare.parts.isEmpty());
  EXPECT_FALSE(bare.requiresRegistration);
  EXPECT_FALSE(bare.registrationOpen);
  EXPECT_FALSE(bare.hasMaterials);
  EXPECT_FALSE(bare.seatsLeft.has_value());

  const EventSession full = sessionOf(
      sessionJson(2, "2025-06-01T10:00:00Z", "2025-06-01T11:00:00Z",
                  {{"audience", "TEAM"},
                   {"hostSpeakerIds", {4}},
                   {"requiresRegistration", true},
                   {"registrationOpen", true},
                   {"hasMaterials", true},
                   {"seatsLeft", 0},
                   {"parts", Json::array({sessionJson(3, "2025-06-01T10:00:00Z", "2025-06-01T10:30:00Z",
                                                      {{"parentSessionId", 2}})})}}));
  EXPECT_TRUE(full.isTeamOnly());
  EXPECT_EQ(full.hostSpeakerIds, QList<qint64>({4}));
  EXPECT_TRUE(full.requiresRegistration && full.registrationOpen && full.hasMaterials);
  EXPECT_EQ(full.seatsLeft, 0) << "zero seats is a value, not an absent count";
  ASSERT_EQ(full.parts.size(), 1);
  EXPECT_EQ(full.parts[0].parentSessionId, 2);
  EXPECT_TRUE(full.isRegisterable());
  EXPECT_FALSE(full.parts[0].isRegisterable()) << "a part never takes sign-ups of its own";
}

TEST(EventsDomainTest, EqualityFollowsEveryFieldInOrderAndTheHashAgrees) {
  const char* start = "2025-06-01T10:00:00Z";
  const char* end = "2025-06-01T11:00:00Z";
  const Json part = sessionJson(9, start, end, {{"parentSessionId", 1}});
  struct Case {
    const char* name;
    Json a;
    Json b;
    bool equal;
  };
  const Case cases[] = {
      {"speakers in another order", sessionJson(1, start, end, {{"speakerIds", {1, 2}}}),
       sessionJson(1, start, end, {{"speakerIds", {2, 1}}}), false},
      {"equal parts in the same order", sessionJson(1, start, end, {{"parts", {part}}}),
       sessionJson(1, start, end, {{"parts", {part}}}), true},
      {"a part that differs", sessionJson(1, start, end, {{"parts", {part}}}),
       sessionJson(1, start, end, {{"parts", {merged(part, {{"title", "Other"}})}}}), false},
      {"no host list and an empty one", sessionJson(1, start, end),
       sessionJson(1, start, end, {{"hostSpeakerIds", Json::array()}}), true},
      {"no audience and ALL", sessionJson(1, start, end), sessionJson(1, start, end, {{"audience", "ALL"}}),
       true},
      {"seats left absent and zero", sessionJson(1, start, end),
       sessionJson(1, start, end, {{"seatsLeft", 0}}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const EventSession a = sessionOf(c.a);
    const EventSession b = sessionOf(c.b);
    EXPECT_EQ(a == b, c.equal);
    if (c.equal) {
      EXPECT_EQ(qHash(a), qHash(b));
    }
  }

  api::EventFeedSubscription feed;
  feed.id = 1;
  feed.scope = api::EventFeedScope::MY;
  feed.createdAt = DateTime::utc(2025, 6, 1, 9);
  const EventFeedSubscription inUtc = EventFeedSubscription::fromResponse(feed);
  EventFeedSubscription inLocal = inUtc;
  inLocal.createdAt = inUtc.createdAt.toLocal();
  EXPECT_NE(inUtc, inLocal) << "the same instant in UTC and in local time";
}

TEST(EventsDomainTest, TextFormsNameEveryFieldInOrder) {
  const EventTrack track = EventTrack::fromResponse(
      api::EventTrackResponse::fromJson({{"id", 3}, {"title", "Youth"}, {"sortOrder", 2}}));
  EXPECT_EQ(track.toString(), u"EventTrack(id: 3, title: Youth, sortOrder: 2, color: null)"_s);

  const EventSessionRegistration registration = EventSessionRegistration::fromResponse(
      api::EventSessionRegistrationResponse::fromJson(registrationJson(7, "CANCELLED")));
  EXPECT_EQ(
      registration.toString(),
      u"EventSessionRegistration(sessionId: 7, status: CANCELLED, registeredAt: 2025-05-20 09:00:00.000Z, "
      u"cancelledAt: null)"_s);

  const EventSessionRegistrationResult result = EventSessionRegistrationResult::fromResponse(
      api::EventSessionRegistrationResultResponse::fromJson(registrationResultJson(7, "REGISTERED", {8, 9})));
  EXPECT_TRUE(result.toString().startsWith(
      u"EventSessionRegistrationResult(registration: EventSessionRegistration("_s));
  EXPECT_TRUE(result.toString().endsWith(u"seatsLeft: 2, conflictingSessionIds: [8, 9])"_s));

  EXPECT_EQ(EventsException(EventsErrorReason::notFound).toString(),
            u"EventsException(EventsErrorReason.notFound): "_s);
  EXPECT_EQ(EventsException(EventsErrorReason::notAParticipantOfEvent, u"Not listed"_s).toString(),
            u"EventsException(EventsErrorReason.notAParticipantOfEvent): Not listed"_s);
  EXPECT_EQ(PublicEventException(PublicEventErrorReason::eventNotFound).toString(),
            u"PublicEventException(PublicEventErrorReason.eventNotFound): "_s);
  EXPECT_EQ(toString(EventsModuleTab::past), u"EventsModuleTab.past"_s);
  EXPECT_EQ(toString(EventFeedScopeValue::my), u"EventFeedScopeValue.my"_s);
  EXPECT_EQ(toString(SessionRegistrationAvailability::soldOut), u"SessionRegistrationAvailability.soldOut"_s);

  api::EventFeedSubscription feed;
  feed.scope = api::EventFeedScope::ALL;
  feed.createdAt = DateTime::utc(2025, 6, 1, 9, 30, 0, 0, 250);
  EXPECT_EQ(
      EventFeedSubscription::fromResponse(feed).toString(),
      u"EventFeedSubscription(id: 0, scope: EventFeedScopeValue.all, createdAt: 2025-06-01 09:30:00.000250Z, "
      u"feedUrl: null, webcalUrl: null, lastUsedAt: null)"_s);
}

TEST(EventsDomainTest, ScheduleLookupsSearchOneLevelOfPartsAndListEachResponsibleOnce) {
  const Json grandPart =
      sessionJson(31, "2025-06-01T10:00:00Z", "2025-06-01T10:10:00Z", {{"parentSessionId", 3}});
  const Json part = sessionJson(3, "2025-06-01T10:00:00Z", "2025-06-01T10:30:00Z",
                                {{"parentSessionId", 1}, {"parts", {grandPart}}});
  const EventSchedule schedule = scheduleOf(scheduleJson(
      5,
      Json::array(
          {sessionJson(1, "2025-06-01T10:00:00Z", "2025-06-01T11:00:00Z",
                       {{"speakerIds", {20, 21, 20, 99}}, {"hostSpeakerIds", {21}}, {"parts", {part}}}),
           sessionJson(2, "2025-06-01T12:00:00Z", "2025-06-01T13:00:00Z")}),
      {{"speakers", Json::array({{{"id", 20}, {"name", "Anna"}}, {{"id", 21}, {"name", "Boris"}}})},
       {"locations",
        Json::array(
            {{{"id", 7}, {"name", "Hall"}, {"address", "   "}, {"mediaKeys", Json::array()}},
             {{"id", 8}, {"name", "Annex"}, {"address", " 5 Main St "}, {"mediaKeys", Json::array()}}})},
       {"tracks", Json::array({{{"id", 4}, {"title", "Main"}, {"sortOrder", 0}}})}}));

  ASSERT_NE(schedule.sessionById(2), nullptr);
  ASSERT_NE(schedule.sessionById(3), nullptr) << "a part of a top-level session";
  EXPECT_EQ(schedule.sessionById(3)->title, u"Session 3"_s);
  EXPECT_EQ(schedule.sessionById(31), nullptr) << "two levels deep is not searched";
  EXPECT_EQ(schedule.sessionById(404), nullptr);

  const EventSession& first = *schedule.sessionById(1);
  QStringList speakers;
  for (const EventSpeaker& s : schedule.speakersOf(first)) speakers << s.name;
  EXPECT_EQ(speakers, QStringList({u"Anna"_s, u"Boris"_s, u"Anna"_s})) << "an id listed twice counts twice";
  QStringList responsibles;
  for (const EventSpeaker& s : schedule.responsiblesOf(first)) responsibles << s.name;
  EXPECT_EQ(responsibles, QStringList({u"Boris"_s, u"Anna"_s})) << "the host first, each person once";

  EXPECT_EQ(schedule.locationById(std::nullopt), nullptr);
  EXPECT_EQ(schedule.trackById(std::nullopt), nullptr);
  ASSERT_NE(schedule.trackById(4), nullptr);
  ASSERT_NE(schedule.locationById(7), nullptr);
  EXPECT_EQ(schedule.locationById(7)->offsiteAddress(), std::nullopt) << "an address of blanks";
  EXPECT_EQ(schedule.locationById(8)->offsiteAddress(), u"5 Main St"_s);

  EXPECT_FALSE(
      sessionOf(sessionJson(1, "2025-06-01T10:00:00Z", "2025-06-01T11:00:00Z", {{"streamUrl", "  "}}))
          .hasStreamLink());
  EXPECT_TRUE(sessionOf(sessionJson(1, "2025-06-01T10:00:00Z", "2025-06-01T11:00:00Z",
                                    {{"streamUrl", "https://stream.example/1"}}))
                  .hasStreamLink());
}

TEST(EventsDomainTest, TheFirstRegistrationOfASessionIsFoundWhateverItsStatus) {
  const EventMySchedule mine = EventMySchedule::fromResponse(api::EventMyScheduleResponse::fromJson(
      myScheduleJson(5, Json::array({registrationJson(7, "CANCELLED"), registrationJson(8),
                                     registrationJson(7, "REGISTERED")}))));
  const EventSessionRegistration* first = mine.registrationForSession(7);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->status, u"CANCELLED"_s);
  EXPECT_FALSE(first->isActive());
  ASSERT_NE(mine.registrationForSession(8), nullptr);
  EXPECT_TRUE(mine.registrationForSession(8)->isActive());
  EXPECT_EQ(mine.registrationForSession(9), nullptr);
  EXPECT_EQ(mine.participantId, 501);
}

TEST(EventsDomainTest, AvailabilityFollowsTheServersFlags) {
  const DateTime now = DateTime::utc(2025, 6, 1, 12);
  struct Case {
    const char* name;
    Json extra;
    SessionRegistrationAvailability expected;
  };
  const Case cases[] = {
      {"open with seats",
       {{"registrationOpen", true}, {"seatsLeft", 3}},
       SessionRegistrationAvailability::open},
      {"open, seats unknown", {{"registrationOpen", true}}, SessionRegistrationAvailability::open},
      {"open, none left",
       {{"registrationOpen", true}, {"seatsLeft", 0}},
       SessionRegistrationAvailability::soldOut},
      {"closed, opens tomorrow",
       {{"registrationOpen", false}, {"registrationOpensAt", "2025-06-02T12:00:00Z"}},
       SessionRegistrationAvailability::notYetOpen},
      {"closed, opening time passed",
       {{"registrationOpen", false}, {"registrationOpensAt", "2025-06-01T11:59:00Z"}},
       SessionRegistrationAvailability::closed},
      {"closed, no opening time",
       {{"registrationOpen", false}, {"seatsLeft", 5}},
       SessionRegistrationAvailability::closed},
      {"open even past its closing time",
       {{"registrationOpen", true}, {"registrationClosesAt", "2025-05-01T00:00:00Z"}},
       SessionRegistrationAvailability::open},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const EventSession session = sessionOf(sessionJson(1, "2025-06-03T10:00:00Z", "2025-06-03T11:00:00Z",
                                                       merged(c.extra, {{"requiresRegistration", true}})));
    EXPECT_EQ(sessionRegistrationAvailability(session, now), c.expected);
  }
}

}  // namespace
}  // namespace halvoren
