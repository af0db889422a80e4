// ctest-label: realtime (the local database answers from its own thread)
// The survey notice on the user channel: it refreshes the pending surveys once and is remembered; other
// events ask nothing; signed out nothing is asked.
#include "app/features/groups/application/group_survey_realtime.h"

#include "app/core/realtime/realtime_providers.h"
#include "app/features/groups/application/attendance_providers.h"
#include "app/features/groups/application/groups_application_test_support.h"

#include "foundation/reactive/stream.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::Json;
using testing::envelopeReply;
using namespace Qt::StringLiterals;

const QString kPending = u"GET /api/v1/groups/attendance/pending"_s;

Json pendingList(QList<qint64> meetingIds) {
  Json list = Json::array();
  for (qint64 id : meetingIds)
    list.push_back(
        {{"groupId", 7}, {"groupName", "G"}, {"meetingId", id}, {"scheduledDate", "2025-06-10T19:00:00Z"}});
  return list;
}

class GroupSurveyRealtimeTest : public testing::GroupsServerFixture {
 protected:
  void startWith(AuthState session) {
    route(kPending, envelopeReply(pendingList({1})));
    start(std::move(session), {userRealtimeEventsProvider.overrideWithValue(events.stream())});
    keep.push_back(container->listen(groupSurveyRealtimeProvider, [](const auto&...) {}));
    keep.push_back(container->listen(groupPendingMeetingsProvider(7), [](const auto&...) {}));
    ASSERT_TRUE(waitFor([&] { return container->read(pendingAttendanceProvider).hasValue(); }));
  }
  QList<qint64> pendingIds() {
    QList<qint64> ids;
    for (const PendingAttendanceMeeting& m : container->read(groupPendingMeetingsProvider(7)))
      ids.append(m.meetingId);
    return ids;
  }
  foundation::StreamController<UserRealtimeEvent> events;
};

TEST_F(GroupSurveyRealtimeTest, EachSurveyNoticeRefreshesThePendingListOnceAndIsRemembered) {
  startWith(AuthState::authenticated(u"1"_s));
  ASSERT_EQ(pendingIds(), (QList<qint64>{1}));
  const int before = hitsOf(kPending);
  EXPECT_FALSE(container->read(lastGroupSurveyNudgeProvider).has_value());

  route(kPending, envelopeReply(pendingList({2, 1})));
  const GroupSurveyAvailableEvent first{7, 2, u"2025-06-10"_s, std::nullopt};
  events.add(first);
  ASSERT_TRUE(waitFor([&] { return pendingIds() == QList<qint64>{2, 1}; }));
  EXPECT_EQ(container->read(lastGroupSurveyNudgeProvider), std::optional<GroupSurveyAvailableEvent>(first));

  // A second notice: had the first asked twice, the count would be past two by the time this one lands.
  route(kPending, envelopeReply(pendingList({3})));
  const GroupSurveyAvailableEvent second{7, 3, std::nullopt, std::nullopt};
  events.add(second);
  ASSERT_TRUE(waitFor([&] { return pendingIds() == QList<qint64>{3}; }));
  EXPECT_EQ(hitsOf(kPending), before + 2);
  EXPECT_EQ(container->read(lastGroupSurveyNudgeProvider), std::optional<GroupSurveyAvailableEvent>(second));
}

TEST_F(GroupSurveyRealtimeTest, OtherEventsAskNothing) {
  startWith(AuthState::authenticated(u"1"_s));
  const int before = hitsOf(kPending);
  events.add(UserPinsChangedEvent{4});
  events.add(ChatRemovedEvent{9, std::nullopt});
  // Events arrive in order: once the notice after them has landed, they have been seen.
  route(kPending, envelopeReply(pendingList({5})));
  const GroupSurveyAvailableEvent sentinel{7, 5, std::nullopt, std::nullopt};
  events.add(sentinel);
  ASSERT_TRUE(waitFor([&] { return pendingIds() == QList<qint64>{5}; }));
  EXPECT_EQ(hitsOf(kPending), before + 1);
}

TEST_F(GroupSurveyRealtimeTest, SignedOutANoticeAsksNothing) {
  startWith(AuthState::unauthenticated());
  events.add(GroupSurveyAvailableEvent{7, 2, std::nullopt, std::nullopt});
  // The refresh it starts gives up before any request while signed out.
  ASSERT_TRUE(waitFor([&] { return container->read(lastGroupSurveyNudgeProvider).has_value(); }));
  EXPECT_EQ(hitsOf(kPending), 0);
  EXPECT_TRUE(pendingIds().isEmpty());
}

}  // namespace
}  // namespace halvoren
