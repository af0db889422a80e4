// ctest-label: realtime (loopback sockets and servers, on real time)
// Events on the local test backend through the client's own repository: the demo church's published events
// in start order, a programme with parts, tracks and seat counts, signing up and cancelling (with the
// overlaps the server reports and what a second member sees), the refusals the client maps, and the events
// section of the global search.
#include "tests/support/test_backend.h"

#include "app/features/events/data/events_repository.h"
#include "app/features/events/domain/events_exception.h"

#include "foundation/async/fake_clock.h"
#include "foundation/http/http_client.h"
#include "foundation/http/qt_http_transport.h"
#include "foundation/testing/run_async.h"
#include "halvoren_api/api/auth_api.h"
#include "tests/support/backend/events_routes.h"
#include "tests/support/backend/events_store.h"

#include <gtest/gtest.h>

namespace halvoren::testing {
namespace events_backend_test {
namespace {

using namespace Qt::StringLiterals;
using foundation::DateTime;
using foundation::testing::runTask;

constexpr qint64 kConference = 6;
constexpr qint64 kMarriage = 613;  // tomorrow 12:00–13:30, 12 seats, the second demo user signed up
constexpr qint64 kGifts = 614;     // tomorrow 12:00–13:30, 10 seats
constexpr qint64 kMusicLab = 615;  // tomorrow 12:30–13:30, 3 seats, all taken
constexpr qint64 kClosed = 621;    // the day after, sign-up closed last night; the demo user is signed up

template <typename T>
std::optional<EventsErrorReason> refusalOf(QCoro::Task<T> task) {
  try {
    runTask(std::move(task));
  } catch (const EventsException& e) {
    return e.reason();
  }
  return std::nullopt;
}

const EventSession* findSession(const EventSchedule& schedule, qint64 id) { return schedule.sessionById(id); }

class EventsBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend_.seed(u"demo"_s));
    ASSERT_TRUE(backend_.start());
  }

  std::shared_ptr<foundation::HttpClient> signIn(const QString& phone) {
    auto client =
        std::make_shared<foundation::HttpClient>(foundation::BaseOptions{.baseUrl = backend_.baseUrl()},
                                                 std::make_shared<foundation::QtHttpTransport>(realClock_));
    api::AuthApi auth(client);
    runTask(auth.sendOtp(api::SendOtpRequest{.phone = phone}));
    const auto reply = runTask(auth.verifyOtp(api::VerifyOtpRequest{
        .phone = phone,
        .code = backend_.sentCode(phone).value_or(QString()),
        .deviceInfo = api::DeviceInfo{.deviceId = u"d-"_s + phone,
                                      .deviceName = u"Desk"_s,
                                      .platform = api::DeviceInfoPlatformEnum::DESKTOP}}));
    client->options().headers.set(u"Authorization"_s,
                                  u"Bearer "_s + reply.data.value().data.tokens.value().accessToken);
    return client;
  }

  foundation::FakeClock clock_{DateTime::utc(2030, 6, 15, 9)};  // 12:00 in the church's zone
  foundation::SystemClock realClock_;
  TestBackend backend_{clock_};
};

TEST_F(EventsBackendTest, TheChurchsPublishedEventsComeInStartOrderWithTheirProgrammes) {
  EventsRepository demo(signIn(TestBackend::demoPhone()));
  const QList<Event> events = runTask(demo.listPublishedEvents());
  ASSERT_EQ(events.size(), 16) << "not the draft, nor the other church's";
  for (qsizetype i = 1; i < events.size(); ++i)
    EXPECT_FALSE(events[i].startsAt.isBefore(events[i - 1].startsAt));
  QList<qint64> keyEvents;
  QList<qint64> runningKeyEvents;
  for (const Event& e : events) {
    EXPECT_EQ(e.timezone, u"Europe/Moscow"_s);
    if (!e.isKeyEvent) continue;
    keyEvents.append(e.id);
    if (!e.startsAt.isAfter(clock_.now()) && !e.endsAt.isBefore(clock_.now())) runningKeyEvents.append(e.id);
  }
  EXPECT_EQ(keyEvents.size(), 3);
  EXPECT_EQ(runningKeyEvents, QList<qint64>{kConference}) << "the conference is the key event of today";

  backend_.clearHomeGates();
  for (const Event& e : runTask(demo.listPublishedEvents())) {
    if (e.id == kConference) {
      EXPECT_FALSE(e.isKeyEvent) << "left out for tests that start on the home screen";
    }
  }

  const EventSchedule conference = runTask(demo.getSchedule(kConference));
  EXPECT_EQ(conference.event.startsOn.date().daysTo(conference.event.endsOn.date()), 2) << "three days";
  EXPECT_EQ(conference.tracks.size(), 3);
  const EventSession* opening = findSession(conference, 602);
  ASSERT_NE(opening, nullptr);
  ASSERT_EQ(opening->parts.size(), 2);
  EXPECT_EQ(opening->parts[0].effectiveLocationId, 61) << "a part is held in its parent's hall";
  EXPECT_TRUE(opening->hasMaterials);
  ASSERT_NE(findSession(conference, kMusicLab), nullptr);
  EXPECT_EQ(findSession(conference, kMusicLab)->seatsLeft, 0);
  EXPECT_TRUE(findSession(conference, kMusicLab)->registrationOpen) << "open, but full";
  EXPECT_EQ(findSession(conference, kGifts)->seatsLeft, 10) << "a cancelled sign-up holds no seat";
  EXPECT_FALSE(findSession(conference, kClosed)->registrationOpen);
  ASSERT_NE(conference.locationById(64), nullptr);
  EXPECT_EQ(conference.locationById(64)->offsiteAddress(), u"12 River Street"_s);

  const EventMySchedule mine = runTask(demo.getMySchedule(kConference));
  ASSERT_TRUE(mine.participantId.has_value());
  ASSERT_NE(mine.registrationForSession(604), nullptr);
  EXPECT_TRUE(mine.registrationForSession(604)->isActive());
  EXPECT_EQ(mine.registrationForSession(kMarriage), nullptr) << "another member's sign-up";

  EXPECT_EQ(runTask(demo.getSessionMaterials(kConference, 602)).size(), 2);
  EXPECT_TRUE(runTask(demo.getMyBadge(kConference)).qrPayload.startsWith(u"evt:6:"_s));
}

TEST_F(EventsBackendTest, SigningUpAndCancellingChangeTheSeatsEveryoneSeesAndReportOverlaps) {
  EventsRepository demo(signIn(TestBackend::demoPhone()));
  EventsRepository second(signIn(TestBackend::demoSecondPhone()));

  const EventSessionRegistrationResult marriage = runTask(demo.registerForSession(kConference, kMarriage));
  EXPECT_EQ(marriage.registration.status, u"REGISTERED"_s);
  EXPECT_EQ(marriage.seatsTaken, 2);
  EXPECT_EQ(marriage.seatsLeft, 10);
  EXPECT_TRUE(marriage.conflictingSessionIds.isEmpty());
  EXPECT_EQ(runTask(demo.registerForSession(kConference, kMarriage)).seatsTaken, 2)
      << "signing up twice holds one seat";

  const EventSessionRegistrationResult gifts = runTask(demo.registerForSession(kConference, kGifts));
  EXPECT_EQ(gifts.conflictingSessionIds, QList<qint64>({kMarriage}));

  const EventSessionRegistrationResult cancelled = runTask(demo.cancelRegistration(kConference, kMarriage));
  EXPECT_EQ(cancelled.registration.status, u"CANCELLED"_s);
  EXPECT_TRUE(cancelled.registration.cancelledAt.has_value());
  EXPECT_EQ(cancelled.seatsTaken, 1);

  const EventSchedule seen = runTask(second.getSchedule(kConference));
  EXPECT_EQ(findSession(seen, kMarriage)->seatsTaken, 1);
  EXPECT_EQ(findSession(seen, kGifts)->seatsTaken, 1) << "the second member sees the demo user's seat";
  const EventMySchedule mine = runTask(demo.getMySchedule(kConference));
  ASSERT_NE(mine.registrationForSession(kMarriage), nullptr);
  EXPECT_FALSE(mine.registrationForSession(kMarriage)->isActive());

  EXPECT_EQ(runTask(demo.registerForSession(kConference, kMarriage)).registration.status, u"REGISTERED"_s)
      << "signing up again after a cancellation";

  const foundation::Json state = *backend_.inspect(u"events"_s);
  bool recorded = false;
  for (const auto& event : state) {
    if (event["id"] != kConference) continue;
    for (const auto& r : event["registrations"])
      recorded |=
          r["userId"] == TestBackend::demoUserId && r["sessionId"] == kGifts && r["status"] == "REGISTERED";
  }
  EXPECT_TRUE(recorded);
}

TEST_F(EventsBackendTest, RefusalsCarryTheCodesTheClientMaps) {
  EventsRepository demo(signIn(TestBackend::demoPhone()));
  struct Case {
    const char* name;
    qint64 eventId;
    qint64 sessionId;
    bool cancelling;
    EventsErrorReason reason;
  };
  const Case cases[] = {
      {"a full session", kConference, kMusicLab, false, EventsErrorReason::sessionFull},
      {"no sign-up needed", kConference, 601, false, EventsErrorReason::registrationNotRequired},
      {"a part", kConference, 6021, false, EventsErrorReason::registrationNotRequired},
      {"nothing to cancel", kConference, kGifts, true, EventsErrorReason::registrationNotFound},
      {"not a participant", 14, 1401, false, EventsErrorReason::notAParticipant},
      {"a draft", 16, 1, false, EventsErrorReason::notFound},
      {"another church's event", 17, 1701, false, EventsErrorReason::notFound},
      {"no such session", kConference, 99999, false, EventsErrorReason::notFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(refusalOf(c.cancelling ? demo.cancelRegistration(c.eventId, c.sessionId)
                                     : demo.registerForSession(c.eventId, c.sessionId)),
              c.reason);
  }
  EXPECT_EQ(refusalOf(demo.getMyBadge(14)), EventsErrorReason::notAParticipantOfEvent);

  EXPECT_EQ(runTask(demo.registerForSession(kConference, kClosed)).registration.status, u"REGISTERED"_s)
      << "a sign-up made before the window closed stays";
  EventsRepository second(signIn(TestBackend::demoSecondPhone()));
  EXPECT_EQ(refusalOf(second.registerForSession(kConference, kClosed)),
            EventsErrorReason::registrationClosed);
}

TEST_F(EventsBackendTest, TheSearchSectionFindsTheMembersPublishedEventsCaseFolded) {
  EventsRoutes routes(backend_.events());
  const auto idsOf = [](const foundation::Json& hits) {
    QList<qint64> ids;
    for (const auto& hit : hits) ids.append(hit["id"].get<qint64>());
    return ids;
  };
  EXPECT_EQ(idsOf(routes.eventsSearchHits(u"конференция"_s, TestBackend::demoUserId)), QList<qint64>({9}));
  EXPECT_EQ(idsOf(routes.eventsSearchHits(u"SUMMER"_s, TestBackend::demoUserId)),
            QList<qint64>({kConference}));
  EXPECT_EQ(idsOf(routes.eventsSearchHits(u"riverside"_s, TestBackend::demoUserId)), QList<qint64>({3, 17}))
      << "a venue matches, and the other church the demo user belongs to";
  EXPECT_TRUE(idsOf(routes.eventsSearchHits(u"draft"_s, TestBackend::demoUserId)).isEmpty()) << "not a draft";
  EXPECT_TRUE(idsOf(routes.eventsSearchHits(u"  "_s, TestBackend::demoUserId)).isEmpty());
  const foundation::Json hit = routes.eventsSearchHits(u"Family Day"_s, TestBackend::demoUserId).at(0);
  EXPECT_EQ(hit["status"], "PUBLISHED");
  EXPECT_TRUE(hit.contains("startsOn") && hit.contains("venue") && hit.contains("title"));
}

}  // namespace
}  // namespace events_backend_test
}  // namespace halvoren::testing
