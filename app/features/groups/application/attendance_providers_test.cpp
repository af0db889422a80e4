// ctest-label: realtime (the local database answers from its own thread)
// The attendance providers against a scripted server: the day each read starts from, an unreadable summary,
// the pending meetings of one group, a reload while signed out, and what a refused meeting deletion leaves.
#include "app/features/groups/application/attendance_providers.h"

#include "app/features/groups/application/groups_application_test_support.h"

#include <gtest/gtest.h>

#include <QtCore/QUrlQuery>

namespace halvoren {
namespace {

using foundation::Json;
using testing::envelopeReply;
using namespace Qt::StringLiterals;

Json pendingJson(qint64 groupId, qint64 meetingId, const char* date) {
  return {{"groupId", groupId}, {"groupName", "G"}, {"meetingId", meetingId}, {"scheduledDate", date}};
}

Json summaryJson() {
  return {{"groupId", 7},
          {"from", "2025-10-01T00:00:00Z"},
          {"to", "2026-01-01T00:00:00Z"},
          {"meetings", Json::array()},
          {"people", Json::array()},
          {"totals", {{"heldCount", 3}, {"pendingCount", 1}, {"peopleCount", 0}}}};
}

class AttendanceProvidersTest : public testing::GroupsServerFixture {
 protected:
  void SetUp() override {
    GroupsServerFixture::SetUp();
    route(u"GET /api/v1/groups/attendance/pending"_s,
          envelopeReply(Json::array({pendingJson(7, 1, "2025-12-01T19:00:00Z"),
                                     pendingJson(8, 2, "2025-12-20T19:00:00Z"),
                                     pendingJson(7, 3, "2025-12-15T19:00:00Z")})));
    route(u"GET /api/v1/groups/7/attendance/summary"_s, envelopeReply(summaryJson()));
    route(u"GET /api/v1/groups/7/attendance/me"_s, envelopeReply({{"groupId", 7},
                                                                  {"from", "2025-10-01T00:00:00Z"},
                                                                  {"to", "2026-01-01T00:00:00Z"},
                                                                  {"eligibleCount", 2},
                                                                  {"attendedCount", 1},
                                                                  {"excusedCount", 0},
                                                                  {"entries", Json::array()}}));
  }
  QString sentFrom() const { return QUrlQuery(transport->requests().last().url).queryItemValue(u"from"_s); }
  QList<qint64> pendingOf(qint64 groupId) {
    QList<qint64> ids;
    for (const PendingAttendanceMeeting& m : container->read(groupPendingMeetingsProvider(groupId)))
      ids.append(m.meetingId);
    return ids;
  }
  void loadPending() {
    keep.push_back(container->listen(pendingAttendanceProvider, [](const auto&...) {}));
    keep.push_back(container->listen(groupPendingMeetingsProvider(7), [](const auto&...) {}));
    ASSERT_TRUE(waitFor([&] { return container->read(pendingAttendanceProvider).hasValue(); }));
  }
};

TEST_F(AttendanceProvidersTest, EachReadStartsFromItsPeriodsFirstDay) {
  start(AuthState::authenticated(u"1"_s));
  const QDate today = clock.now().toLocal().date();
  struct Case {
    AttendancePeriod period;
    QDate first;
  };
  const Case cases[] = {{AttendancePeriod::month, attendanceMonthsBefore(today, 1)},
                        {AttendancePeriod::quarter, attendanceMonthsBefore(today, 3)},
                        {AttendancePeriod::all, QDate(2015, 1, 1)}};
  for (const Case& c : cases) {
    const AttendanceSummary summary = run([&]() -> QCoro::Task<AttendanceSummary> {
      co_return co_await container->future(groupAttendanceSummaryProvider(GroupAttendanceKey{7, c.period}));
    });
    EXPECT_EQ(summary.totals.heldCount, 3);
    EXPECT_EQ(sentFrom(), formatAttendanceWireDate(c.first)) << toString(c.period).toStdString();
  }
  run([&]() -> QCoro::Task<> { co_await container->future(myGroupAttendanceProvider(7)); });
  EXPECT_EQ(transport->requests().last().url.path(), u"/api/v1/groups/7/attendance/me"_s);
  EXPECT_EQ(sentFrom(), formatAttendanceWireDate(attendanceMonthsBefore(today, 3)));
}

TEST_F(AttendanceProvidersTest, ASummaryWithoutTotalsFailsAsUnknownWithoutMessage) {
  Json broken = summaryJson();
  broken.erase("totals");
  route(u"GET /api/v1/groups/7/attendance/summary"_s, envelopeReply(broken));
  start(AuthState::authenticated(u"1"_s));
  try {
    run([&]() -> QCoro::Task<> {
      co_await container->future(
          groupAttendanceSummaryProvider(GroupAttendanceKey{7, AttendancePeriod::all}));
    });
    ADD_FAILURE() << "no failure";
  } catch (const GroupsException& e) {
    EXPECT_EQ(e.reason(), GroupsErrorReason::unknown);
    EXPECT_FALSE(e.message().has_value());
  }
}

TEST_F(AttendanceProvidersTest, AGroupsPendingMeetingsAreItsOwnNewestFirst) {
  start(AuthState::authenticated(u"1"_s));
  loadPending();
  EXPECT_EQ(pendingOf(7), (QList<qint64>{3, 1}));
  EXPECT_EQ(pendingOf(8), (QList<qint64>{2}));
  EXPECT_TRUE(pendingOf(9).isEmpty());
}

TEST_F(AttendanceProvidersTest, SignedOutTheListIsEmptyAndAReloadAsksNothing) {
  start(AuthState::unauthenticated());
  loadPending();
  EXPECT_TRUE(container->read(pendingAttendanceProvider).valueOrNull()->isEmpty());
  run([&]() -> QCoro::Task<> { co_await container->read(pendingAttendanceProvider.notifier())->reload(); });
  EXPECT_EQ(hitsOf(u"GET /api/v1/groups/attendance/pending"_s), 0);
}

TEST_F(AttendanceProvidersTest, ARefusedDeletionLeavesThePendingListAndEverySummary) {
  route(u"DELETE /api/v1/groups/7/meetings/3"_s, errorReply(404, "GROUP.MEETING_NOT_FOUND"));
  start(AuthState::authenticated(u"1"_s));
  loadPending();
  keep.push_back(container->listen(
      groupAttendanceSummaryProvider(GroupAttendanceKey{7, AttendancePeriod::month}), [](const auto&...) {}));
  ASSERT_TRUE(waitFor([&] {
    return container->read(groupAttendanceSummaryProvider(GroupAttendanceKey{7, AttendancePeriod::month}))
        .hasValue();
  }));
  const std::optional<GroupsException> refused = run([&]() -> QCoro::Task<std::optional<GroupsException>> {
    co_return co_await container->read(attendanceActionsProvider)->deleteMeeting(7, 3);
  });
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->reason(), GroupsErrorReason::meetingNotFound);
  foundation::testing::settleUi();
  EXPECT_EQ(hitsOf(u"GET /api/v1/groups/attendance/pending"_s), 1);
  EXPECT_EQ(hitsOf(u"GET /api/v1/groups/7/attendance/summary"_s), 1);
  EXPECT_EQ(pendingOf(7), (QList<qint64>{3, 1}));

  // Accepted, it refreshes the pending list and reloads the summary on screen.
  route(u"DELETE /api/v1/groups/7/meetings/3"_s, envelopeReply(nullptr));
  route(u"GET /api/v1/groups/attendance/pending"_s,
        envelopeReply(Json::array({pendingJson(7, 1, "2025-12-01T19:00:00Z")})));
  const std::optional<GroupsException> accepted = run([&]() -> QCoro::Task<std::optional<GroupsException>> {
    co_return co_await container->read(attendanceActionsProvider)->deleteMeeting(7, 3);
  });
  EXPECT_FALSE(accepted);
  ASSERT_TRUE(waitFor([&] { return hitsOf(u"GET /api/v1/groups/7/attendance/summary"_s) == 2; }));
  EXPECT_EQ(pendingOf(7), (QList<qint64>{1}));
}

}  // namespace
}  // namespace halvoren
