// The check-in records and rules: the badge test, the nearest-first order and the nearest session, the JSON
// of the stored posts, what a context allows and which offered post an ambiguous verdict proposes.
#include "app/features/events/domain/checkin/check_in_rules.h"
#include "app/features/events/domain/checkin/event_check_in_candidate.h"
#include "app/features/events/domain/checkin/event_check_in_context.h"
#include "app/features/events/domain/checkin/event_check_in_result.h"

#include "foundation/json/json.h"
#include "halvoren_api/model/event_checkin_models.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::DateTime;
using foundation::Json;
using namespace Qt::StringLiterals;

TEST(CheckInBadgeTest, ABadgeIsOneOfThisEventWithATokenOfOneTo64Characters) {
  struct Case {
    const char* name;
    std::optional<QString> text;
    qint64 eventId;
    bool expected;
  };
  const Case cases[] = {
      {"event 12's badge", u"evt:12:abc"_s, 12, true},
      {"not event 1", u"evt:12:abc"_s, 1, false},
      {"not event 123", u"evt:12:abc"_s, 123, false},
      {"spaces around it", u"  evt:12:abc \n"_s, 12, true},
      {"the bare prefix", u"evt:12:"_s, 12, false},
      {"a 64-character token", u"evt:12:"_s + QString(64, u'x'), 12, true},
      {"a 65-character token", u"evt:12:"_s + QString(65, u'x'), 12, false},
      {"the prefix in capitals", u"EVT:12:abc"_s, 12, false},
      {"another kind of code", u"https://example.org/evt:12:abc"_s, 12, false},
      {"no text", std::nullopt, 12, false},
  };
  for (const Case& c : cases) EXPECT_EQ(looksLikeEventBadge(c.text, c.eventId), c.expected) << c.name;
}

EventCheckInSessionInfo sessionAt(qint64 id, int startHour, int startMinute, int endHour, int endMinute) {
  return {.sessionId = id,
          .title = u"S"_s + QString::number(id),
          .startsAt = DateTime::utc(2025, 6, 1, startHour, startMinute),
          .endsAt = DateTime::utc(2025, 6, 1, endHour, endMinute)};
}

QList<qint64> idsOf(const QList<EventCheckInSessionInfo>& sessions) {
  QList<qint64> ids;
  for (const EventCheckInSessionInfo& s : sessions) ids.append(s.sessionId);
  return ids;
}

TEST(CheckInNearestFirstTest, RunningThenUpcomingByStartThenFinishedByLatestEnd) {
  // A 9:00–10:00 (running at 9:30), B at 11:00, C at 10:30, D ended 8:30, E ended 8:45.
  const EventCheckInSessionInfo a = sessionAt(1, 9, 0, 10, 0), b = sessionAt(2, 11, 0, 12, 0),
                                c = sessionAt(3, 10, 30, 11, 0), d = sessionAt(4, 8, 0, 8, 30),
                                e = sessionAt(5, 8, 0, 8, 45);
  const DateTime now = DateTime::utc(2025, 6, 1, 9, 30);
  struct Case {
    const char* name;
    QList<EventCheckInSessionInfo> sessions;
    DateTime now;
    QList<qint64> expected;
  };
  const Case cases[] = {
      {"A, C, B, E, D from any order", {d, b, e, a, c}, now, {1, 3, 2, 5, 4}},
      {"the same from another order", {e, d, c, b, a}, now, {1, 3, 2, 5, 4}},
      {"starting now is running", {b, sessionAt(6, 9, 30, 9, 40)}, now, {6, 2}},
      {"ending now is running", {b, sessionAt(7, 9, 0, 9, 30)}, now, {7, 2}},
      {"same start: by id", {sessionAt(9, 11, 0, 12, 0), sessionAt(8, 11, 0, 11, 30)}, now, {8, 9}},
  };
  for (const Case& c0 : cases) {
    const QList<EventCheckInSessionInfo> before = c0.sessions;
    EXPECT_EQ(idsOf(checkInSessionsNearestFirst(c0.sessions, c0.now)), c0.expected) << c0.name;
    EXPECT_EQ(c0.sessions, before) << c0.name << ": the argument changed";
  }
}

TEST(CheckInNearestFirstTest, TheNearestSessionByDistanceTheFirstOnATie) {
  const DateTime now = DateTime::utc(2025, 6, 1, 10, 0);
  struct Case {
    const char* name;
    QList<EventCheckInSessionInfo> sessions;
    std::optional<qint64> expected;
  };
  const Case cases[] = {
      {"none", {}, std::nullopt},
      {"running beats upcoming", {sessionAt(1, 10, 5, 11, 0), sessionAt(2, 9, 0, 10, 30)}, 2},
      {"of two finished, the later end", {sessionAt(3, 8, 0, 9, 0), sessionAt(4, 8, 0, 9, 30)}, 4},
      {"equal distance: the first", {sessionAt(5, 10, 10, 11, 0), sessionAt(6, 9, 0, 9, 50)}, 5},
      {"ended a minute ago beats starting in ten",
       {sessionAt(7, 10, 10, 11, 0), sessionAt(8, 9, 0, 9, 59)},
       8},
      {"starting in 5 beats ended 10 ago", {sessionAt(9, 9, 0, 9, 50), sessionAt(10, 10, 5, 11, 0)}, 10},
  };
  for (const Case& c : cases) {
    const std::optional<EventCheckInSessionInfo> nearest = nearestCheckInSession(c.sessions, now);
    EXPECT_EQ(nearest ? std::optional<qint64>(nearest->sessionId) : std::nullopt, c.expected) << c.name;
  }
}

TEST(CheckInCacheJsonTest, WritesVersionTwoWithNullsAndKeyOrder) {
  const QList<EventCheckInTarget> targets = {
      EventCheckInTarget::desk(),
      {.scope = EventCheckInScope::session, .sessionId = 7, .title = u"Keynote"_s}};
  EXPECT_EQ(checkInTargetsToCacheJson(targets).dump(),
            R"({"version":2,"targets":[{"scope":"EVENT","sessionId":null,"title":null},)"
            R"({"scope":"SESSION","sessionId":7,"title":"Keynote"}]})");
  EXPECT_EQ(checkInTargetsFromCacheJson(checkInTargetsToCacheJson(targets)), targets);
}

TEST(CheckInCacheJsonTest, ReadsNothingFromAnythingButACompleteVersionTwoList) {
  struct Case {
    const char* name;
    const char* json;
    bool reads;
  };
  const Case cases[] = {
      {"the desk", R"({"version":2,"targets":[{"scope":"EVENT","sessionId":null,"title":null}]})", true},
      {"keys left out", R"({"version":2,"targets":[{"scope":"EVENT"}]})", true},
      {"version 1", R"({"version":1,"targets":[{"scope":"EVENT"}]})", false},
      {"version as text", R"({"version":"2","targets":[{"scope":"EVENT"}]})", false},
      {"an empty list", R"({"version":2,"targets":[]})", false},
      {"no list", R"({"version":2})", false},
      {"a session without its id",
       R"({"version":2,"targets":[{"scope":"EVENT"},{"scope":"SESSION","title":"x"}]})", false},
      {"an unknown scope", R"({"version":2,"targets":[{"scope":"session","sessionId":1}]})", false},
      {"a fractional id", R"({"version":2,"targets":[{"scope":"SESSION","sessionId":1.5}]})", false},
      {"a title of a number", R"({"version":2,"targets":[{"scope":"EVENT","title":3}]})", false},
      {"an element that is no object", R"({"version":2,"targets":[{"scope":"EVENT"},7]})", false},
      {"no object", R"([1,2])", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(checkInTargetsFromCacheJson(Json::parse(c.json)).has_value(), c.reads) << c.name;
  const auto desk = checkInTargetsFromCacheJson(Json::parse(cases[0].json));
  ASSERT_TRUE(desk);
  EXPECT_EQ(desk->value(0), EventCheckInTarget::desk());
}

TEST(CheckInContextTest, CanScanEverywhereOrAsAVolunteerWithAPost) {
  const QList<EventCheckInSessionInfo> one = {sessionAt(1, 9, 0, 10, 0)};
  struct Case {
    const char* name;
    EventCheckInContext context;
    bool expected;
  };
  const Case cases[] = {
      {"everywhere, not a volunteer", {.volunteer = false, .canScanAll = true}, true},
      {"a volunteer without posts", {.volunteer = true}, false},
      {"a volunteer at the desk", {.volunteer = true, .desk = true}, true},
      {"a volunteer at a session", {.volunteer = true, .sessions = one}, true},
      {"not a volunteer with a desk", {.volunteer = false, .desk = true}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.context.canScan(), c.expected) << c.name;

  api::EventCheckInContextResponse reply{.volunteer = true, .desk = false};
  reply.sessions = {{.sessionId = 4, .title = u"T"_s}};
  const EventCheckInContext context = EventCheckInContext::fromResponse(reply);
  EXPECT_FALSE(context.canScanAll) << "an absent canScanAll is false";
  EXPECT_EQ(context.sessions.value(0).sessionId, 4);
}

api::EventCheckInTargetOption option(const char* scope, std::optional<qint64> sessionId, bool eligible,
                                     bool checkedIn, bool preferred) {
  return {.scope = QString::fromLatin1(scope),
          .sessionId = sessionId,
          .eligible = eligible,
          .alreadyCheckedIn = checkedIn,
          .preferred = preferred};
}

TEST(CheckInResultTest, AnAmbiguousVerdictProposesTheFirstPreferredSelectablePost) {
  struct Case {
    const char* name;
    QList<api::EventCheckInTargetOption> options;
    bool needsChoice;
    std::optional<qint64> proposed;  // session id; 0 for the desk
  };
  const Case cases[] = {
      {"the preferred desk",
       {option("EVENT", {}, true, false, true), option("SESSION", 3, true, false, false)},
       true,
       0},
      {"only eligible, not preferred",
       {option("SESSION", 3, false, false, true), option("SESSION", 4, true, false, false)},
       true,
       4},
      {"a checked-in preferred one is skipped",
       {option("SESSION", 3, true, true, true), option("SESSION", 4, true, false, false),
        option("SESSION", 5, true, false, true)},
       true,
       5},
      {"nothing selectable",
       {option("SESSION", 3, false, false, true), option("EVENT", {}, true, true, false)},
       false,
       std::nullopt},
  };
  for (const Case& c : cases) {
    api::EventCheckInResultResponse reply{.verdict = u"TARGET_AMBIGUOUS"_s, .scope = u"EVENT"_s};
    reply.targets = c.options;
    const EventCheckInResult result = EventCheckInResult::fromResponse(reply);
    EXPECT_EQ(result.needsTargetChoice(), c.needsChoice) << c.name;
    const std::optional<EventCheckInTargetChoice> proposed = result.preferredTarget();
    EXPECT_EQ(proposed ? std::optional<qint64>(proposed->sessionId.value_or(0)) : std::nullopt, c.proposed)
        << c.name;
  }
}

TEST(CheckInResultTest, DropsUnknownOffersAndTakesOverCapacityFromTheRegisterReply) {
  api::EventCheckInResultResponse reply{.verdict = u"OK"_s,
                                        .recorded = true,
                                        .scope = u"SESSION"_s,
                                        .sessionId = 7,
                                        .method = u"MANUAL"_s,
                                        .participantId = 5,
                                        .paymentStatus = u"PAID"_s};
  reply.targets = QList<api::EventCheckInTargetOption>{option("DOOR", 1, true, false, false),
                                                       option("SESSION", std::nullopt, true, false, false),
                                                       option("SESSION", 7, true, false, false)};
  const EventCheckInResult plain = EventCheckInResult::fromResponse(reply);
  ASSERT_EQ(plain.targets.size(), 1);
  EXPECT_EQ(plain.targets.value(0).sessionId, 7);
  EXPECT_FALSE(plain.overCapacity);

  const EventCheckInResult over = EventCheckInResult::fromRegisterResponse(
      {.result = reply, .overCapacity = true, .seatsTaken = 31, .capacity = 30});
  EXPECT_TRUE(over.overCapacity);
  EventCheckInResult same = over;
  same.overCapacity = false;
  EXPECT_EQ(same, plain) << "only overCapacity differs";
  EXPECT_NE(qHash(over), qHash(plain));
  EXPECT_TRUE(over.toString().startsWith(u"EventCheckInResult(verdict: OK, recorded: true"_s));
  EXPECT_TRUE(over.toString().endsWith(u"preferred: false)])"_s)) << over.toString().toStdString();
}

TEST(CheckInTargetTest, TitleCountsInEqualityAndTheTextForm) {
  const EventCheckInTarget stored{.scope = EventCheckInScope::session, .sessionId = 7, .title = u"Old"_s};
  EventCheckInTarget renamed = stored;
  renamed.title = u"New"_s;
  EXPECT_NE(stored, renamed);
  EXPECT_EQ(stored.toString(),
            u"EventCheckInTarget(scope: EventCheckInScope.session, sessionId: 7, title: Old)"_s);
  EXPECT_EQ(EventCheckInTarget::desk().toString(),
            u"EventCheckInTarget(scope: EventCheckInScope.event, sessionId: null, title: null)"_s);
}

}  // namespace
}  // namespace halvoren
