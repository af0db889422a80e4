// The attendance state the group page and the attendance screens watch:
// - pendingAttendanceProvider (PendingAttendance, kept alive): the viewer's meetings that still wait for their
//   survey, across all groups; empty unless signed in with a workspace; the sync coordinator reloads it;
// - groupPendingMeetingsProvider(groupId): those of one group, newest first;
// - meetingSurveyProvider({groupId, meetingId}): one meeting with its survey roster;
// - groupAttendanceSummaryProvider({groupId, period}): a group's summary since the period's first day;
// - myGroupAttendanceProvider(groupId): the viewer's own attendance over the last three months;
// - attendanceActionsProvider (AttendanceActions): creating and deleting a meeting and submitting a survey,
//   each returning its refusal and refreshing what it changed.
//
//   scope_.watch(groupPendingMeetingsProvider(groupId), [this](const QList<PendingAttendanceMeeting>& m) { … });
//   std::optional<GroupsException> refused = co_await actions->deleteMeeting(groupId, meetingId);
//
// The summary and my-attendance providers take today's date once when built. All auto-dispose but the pending
// list. UI thread only.
#pragma once

#include "app/features/groups/data/groups_repository.h"
#include "app/features/groups/domain/attendance_period.h"
#include "app/features/groups/domain/attendance_summary.h"
#include "app/features/groups/domain/group_meeting.h"
#include "app/features/groups/domain/groups_exception.h"

#include "foundation/async/task.h"
#include "foundation/di/async_notifier.h"
#include "foundation/di/async_notifier_provider.h"
#include "foundation/di/family.h"
#include "foundation/di/future_provider.h"
#include "foundation/di/provider.h"

#include <QtCore/QDate>
#include <QtCore/QHashFunctions>
#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

namespace foundation {
class ProviderContainer;
}  // namespace foundation

class PendingAttendance : public foundation::AsyncNotifier<QList<PendingAttendanceMeeting>> {
 public:
  explicit PendingAttendance(foundation::Ref& ref);

  // While signed in with a workspace: the server's list, or an empty one when it fails; else empty.
  QCoro::Task<QList<PendingAttendanceMeeting>> build() override;
  // Signed in with a workspace: reads the list again and shows it; a failure leaves the list and is thrown.
  // Otherwise does nothing.
  QCoro::Task<> reload();
  // reload() without its failures.
  QCoro::Task<> refresh();

 private:
  foundation::ProviderContainer* container_;
  bool signedIn_ = false;
};

extern const foundation::AsyncNotifierProvider<PendingAttendance> pendingAttendanceProvider;

extern const foundation::Family<foundation::Provider<QList<PendingAttendanceMeeting>>, qint64>
    groupPendingMeetingsProvider;

struct GroupMeetingKey {
  qint64 groupId = 0;
  qint64 meetingId = 0;
  bool operator==(const GroupMeetingKey&) const = default;
};
inline size_t qHash(const GroupMeetingKey& key, size_t seed = 0) {
  return qHashMulti(seed, key.groupId, key.meetingId);
}

extern const foundation::FutureFamily<MeetingSurveyDetail, GroupMeetingKey> meetingSurveyProvider;

struct GroupAttendanceKey {
  qint64 groupId = 0;
  AttendancePeriod period = AttendancePeriod::quarter;
  bool operator==(const GroupAttendanceKey&) const = default;
};
inline size_t qHash(const GroupAttendanceKey& key, size_t seed = 0) {
  return qHashMulti(seed, key.groupId, static_cast<int>(key.period));
}

extern const foundation::FutureFamily<AttendanceSummary, GroupAttendanceKey> groupAttendanceSummaryProvider;
extern const foundation::FutureFamily<MyAttendance, qint64> myGroupAttendanceProvider;

// Marks stale every summary and every own attendance, of every group and period.
void invalidateAttendanceSummaries(foundation::ProviderContainer& container);

struct CreateMeetingOutcome {
  std::optional<GroupMeeting> meeting;
  std::optional<GroupsException> failure;
};

class AttendanceActions {
 public:
  explicit AttendanceActions(foundation::ProviderContainer* container) : container_(container) {}

  // On success: the pending list refreshed and every summary marked stale.
  QCoro::Task<CreateMeetingOutcome> createMeeting(qint64 groupId, QDate date);
  // On success: the meeting's survey and every summary marked stale, the pending list refreshed.
  QCoro::Task<std::optional<GroupsException>> submitSurvey(qint64 groupId, qint64 meetingId, bool didMeet,
                                                           qint64 guestCount, QList<GroupSurveyMark> marks,
                                                           std::optional<QString> studyNote);
  QCoro::Task<std::optional<GroupsException>> deleteMeeting(qint64 groupId, qint64 meetingId);

 private:
  foundation::ProviderContainer* container_;
};

extern const foundation::Provider<std::shared_ptr<AttendanceActions>> attendanceActionsProvider;

}  // namespace halvoren
