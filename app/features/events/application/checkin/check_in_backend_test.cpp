// ctest-label: realtime (loopback sockets and servers, on real time)
// The check-in repository against the local test backend: staff see their posts and others are no
// volunteers, a participant found by name is checked in once and then reported as a duplicate, a badge of
// another event matches nobody, a scan for two posts that fits both asks which one, a session that needs a
// sign-up refuses until the participant is registered on the spot, and an undo removes a check-in once.
#include "app/features/events/data/checkin/event_check_in_repository.h"
#include "app/features/events/data/events_repository.h"
#include "app/features/events/domain/events_exception.h"

#include "foundation/async/clock.h"
#include "foundation/async/fake_clock.h"
#include "foundation/testing/run_async.h"
#include "tests/support/signed_in_http_client.h"
#include "tests/support/test_backend.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::testing::runTask;
using testing::TestBackend;

constexpr qint64 kConference = 6;
constexpr qint64 kPrayer = 604;  // needs a sign-up; the demo user is signed up, Miller is not

class CheckInBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend_.seed(u"demo"_s));
    ASSERT_TRUE(backend_.start());
  }
  EventCheckInRepository repositoryOf(const QString& phone) {
    return EventCheckInRepository(testing::signedInHttpClient(backend_, realClock_, phone));
  }
  template <typename T>
  std::optional<EventsErrorReason> refusalOf(QCoro::Task<T> task) {
    try {
      runTask(std::move(task));
    } catch (const EventsException& e) {
      return e.reason();
    }
    return std::nullopt;
  }

  foundation::SystemClock realClock_;
  foundation::FakeClock clock_;
  TestBackend backend_{clock_};
};

TEST_F(CheckInBackendTest, StaffFindAParticipantCheckThemInOnceAndSeeTheDuplicate) {
  EventCheckInRepository staff = repositoryOf(TestBackend::demoPhone());
  const EventCheckInContext context = runTask(staff.getCheckInContext(kConference));
  EXPECT_TRUE(context.volunteer && context.desk && context.canScan());
  EXPECT_EQ(context.sessions.size(), 5);

  const QList<EventCheckInCandidate> found =
      runTask(staff.searchCheckInCandidates(kConference, u"mill"_s, EventCheckInScope::event, std::nullopt));
  ASSERT_EQ(found.size(), 1);
  EXPECT_EQ(found.first().displayName, u"David Miller"_s);
  const qint64 miller = found.first().participantId;

  struct Step {
    const char* verdict;
    bool recorded;
  };
  for (const Step step : {Step{"OK", true}, Step{"ALREADY_CHECKED_IN", false}}) {
    const EventCheckInResult r =
        runTask(staff.checkInManually(kConference, miller, EventCheckInScope::event, {}));
    EXPECT_EQ(r.verdict, QString::fromLatin1(step.verdict));
    EXPECT_EQ(r.recorded, step.recorded) << step.verdict;
    EXPECT_TRUE(r.checkedAt.has_value()) << step.verdict;
  }
  EXPECT_TRUE(runTask(staff.searchCheckInCandidates(kConference, u"Miller"_s, EventCheckInScope::event, {}))
                  .first()
                  .checkedAt.has_value());

  runTask(staff.revokeCheckIn(kConference, miller, EventCheckInScope::event, {}));
  EXPECT_EQ(refusalOf(staff.revokeCheckIn(kConference, miller, EventCheckInScope::event, {})),
            EventsErrorReason::checkInNotFound);
}

TEST_F(CheckInBackendTest, BadgesOfOtherEventsPostsOfOthersAndNonStaffAreRefused) {
  EventCheckInRepository staff = repositoryOf(TestBackend::demoPhone());
  EXPECT_EQ(refusalOf(staff.scanBadge(kConference, u"evt:5:p1"_s, {EventCheckInTarget::desk()})),
            EventsErrorReason::badgeUnknown);
  EXPECT_EQ(refusalOf(staff.scanBadge(kConference, u"evt:6:p1"_s,
                                      {{.scope = EventCheckInScope::session, .sessionId = 611}})),
            EventsErrorReason::scanScopeForbidden);

  EventCheckInRepository member = repositoryOf(u"+79990000002"_s);
  const EventCheckInContext context = runTask(member.getCheckInContext(kConference));
  EXPECT_FALSE(context.volunteer);
  EXPECT_FALSE(context.canScan());
  EXPECT_EQ(refusalOf(member.checkInManually(kConference, 1, EventCheckInScope::event, {})),
            EventsErrorReason::notAVolunteer);
}

TEST_F(CheckInBackendTest, AScanForTwoPostsAsksAndASessionNeedsItsSignUp) {
  EventCheckInRepository staff = repositoryOf(TestBackend::demoPhone());
  const QList<EventCheckInTarget> both = {EventCheckInTarget::desk(),
                                          {.scope = EventCheckInScope::session, .sessionId = kPrayer}};
  // The demo user's own badge: signed up for the prayer seminar, so both posts fit and the server asks.
  const std::optional<qint64> own = runTask(staff.getCheckInContext(kConference)).participantId;
  ASSERT_TRUE(own);
  const QString badge =
      runTask(EventsRepository(testing::signedInHttpClient(backend_, realClock_, TestBackend::demoPhone()))
                  .getMyBadge(kConference))
          .qrPayload;
  const EventCheckInResult ambiguous = runTask(staff.scanBadge(kConference, badge, both));
  EXPECT_TRUE(ambiguous.needsTargetChoice());
  ASSERT_EQ(ambiguous.targets.size(), 2);
  EXPECT_EQ(ambiguous.preferredTarget()->target(), EventCheckInTarget::desk());
  EXPECT_TRUE(runTask(staff.confirmCheckInTarget(kConference, *own, both.value(1))).isOk());

  const QList<EventCheckInCandidate> miller =
      runTask(staff.searchCheckInCandidates(kConference, u"Miller"_s, EventCheckInScope::session, kPrayer));
  ASSERT_EQ(miller.size(), 1);
  EXPECT_EQ(miller.first().registeredForSession, false);
  const qint64 millerId = miller.first().participantId;
  const EventCheckInResult notRegistered =
      runTask(staff.checkInManually(kConference, millerId, EventCheckInScope::session, kPrayer));
  EXPECT_TRUE(notRegistered.isNotRegistered());
  EXPECT_FALSE(notRegistered.recorded);
  const EventCheckInResult registered = runTask(staff.registerAndCheckIn(kConference, millerId, kPrayer));
  EXPECT_TRUE(registered.isOk());
  EXPECT_TRUE(registered.attendanceMarked);

  // Checked in at the seminar already, the demo user fits only the desk now: a scan for both takes it.
  const EventCheckInResult scanned = runTask(staff.scanBadge(kConference, badge, both));
  EXPECT_TRUE(scanned.isOk());
  EXPECT_EQ(scanned.scope, u"EVENT"_s);
}

}  // namespace
}  // namespace halvoren
