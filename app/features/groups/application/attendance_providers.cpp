#include "app/features/groups/application/attendance_providers.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/features/groups/data/attendance_summary_repository.h"

#include "foundation/async/clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"

#include <algorithm>

namespace halvoren {

namespace {

bool isSignedInWithWorkspace(const AuthState& state) {
  return state.kind() == AuthState::Kind::Authenticated && !state.workspaceId().isEmpty();
}

QDate todayOf(const foundation::Ref& ref) {
  return ref.watch(foundation::clockProvider)->now().toLocal().date();
}

QCoro::Task<MeetingSurveyDetail> loadMeetingSurvey(foundation::Ref ref, GroupMeetingKey key) {
  std::shared_ptr<GroupsRepository> repository = ref.watch(groupsRepositoryProvider);
  co_return co_await repository->getMeeting(key.groupId, key.meetingId);
}

QCoro::Task<AttendanceSummary> loadSummary(foundation::Ref ref, GroupAttendanceKey key) {
  std::shared_ptr<AttendanceSummaryRepository> repository = ref.watch(attendanceSummaryRepositoryProvider);
  const QDate from = AttendancePeriodRange::fromDate(key.period, todayOf(ref));
  co_return co_await repository->getSummary(key.groupId, from);
}

QCoro::Task<MyAttendance> loadMine(foundation::Ref ref, qint64 groupId) {
  std::shared_ptr<AttendanceSummaryRepository> repository = ref.watch(attendanceSummaryRepositoryProvider);
  const QDate from = attendanceMonthsBefore(todayOf(ref), 3);
  co_return co_await repository->getMine(groupId, from);
}

QCoro::Task<QList<PendingAttendanceMeeting>> readPending(std::shared_ptr<GroupsRepository> repository) {
  co_return co_await repository->listPendingAttendance();
}

QCoro::Task<QList<PendingAttendanceMeeting>> pendingOrNone(std::shared_ptr<GroupsRepository> repository) {
  try {
    co_return co_await repository->listPendingAttendance();
  } catch (...) {
    co_return QList<PendingAttendanceMeeting>();
  }
}

QCoro::Task<> refreshPending(foundation::ProviderContainer* container) {
  auto pending = container->read(pendingAttendanceProvider.notifier());
  co_await pending->refresh();
}

}  // namespace

PendingAttendance::PendingAttendance(foundation::Ref& ref)
    : container_(&ref.container()),
      signedIn_(isSignedInWithWorkspace(ref.watch(authStateControllerProvider))) {}

QCoro::Task<QList<PendingAttendanceMeeting>> PendingAttendance::build() {
  if (!signedIn_) co_return QList<PendingAttendanceMeeting>();
  co_return co_await pendingOrNone(container_->read(groupsRepositoryProvider));
}

QCoro::Task<> PendingAttendance::reload() {
  if (!isSignedInWithWorkspace(container_->read(authStateControllerProvider))) co_return;
  const foundation::LifetimeToken alive = lifetime().token();
  QList<PendingAttendanceMeeting> fresh = co_await readPending(container_->read(groupsRepositoryProvider));
  if (!alive) co_return;
  setData(std::move(fresh));
}

QCoro::Task<> PendingAttendance::refresh() {
  try {
    co_await reload();
  } catch (...) {
  }
}

const foundation::AsyncNotifierProvider<PendingAttendance> pendingAttendanceProvider =
    foundation::AsyncNotifierProvider<PendingAttendance>::keepAlive(
        QStringLiteral("pendingAttendanceProvider"));

const foundation::Family<foundation::Provider<QList<PendingAttendanceMeeting>>, qint64>
    groupPendingMeetingsProvider =
        foundation::Family<foundation::Provider<QList<PendingAttendanceMeeting>>, qint64>::autoDispose(
            QStringLiteral("groupPendingMeetingsProvider"), [](foundation::Ref& ref, const qint64& groupId) {
              const foundation::AsyncValue<QList<PendingAttendanceMeeting>> pending =
                  ref.watch(pendingAttendanceProvider);
              QList<PendingAttendanceMeeting> mine;
              if (pending.isLoading() || pending.hasError() || !pending.valueOrNull()) return mine;
              for (const PendingAttendanceMeeting& meeting : *pending.valueOrNull()) {
                if (meeting.groupId == groupId) mine.append(meeting);
              }
              std::stable_sort(mine.begin(), mine.end(),
                               [](const PendingAttendanceMeeting& a, const PendingAttendanceMeeting& b) {
                                 return a.scheduledDate.microsecondsSinceEpoch() >
                                        b.scheduledDate.microsecondsSinceEpoch();
                               });
              return mine;
            });

const foundation::FutureFamily<MeetingSurveyDetail, GroupMeetingKey> meetingSurveyProvider =
    foundation::FutureFamily<MeetingSurveyDetail, GroupMeetingKey>::autoDispose(
        QStringLiteral("meetingSurveyProvider"), loadMeetingSurvey);

const foundation::FutureFamily<AttendanceSummary, GroupAttendanceKey> groupAttendanceSummaryProvider =
    foundation::FutureFamily<AttendanceSummary, GroupAttendanceKey>::autoDispose(
        QStringLiteral("groupAttendanceSummaryProvider"), loadSummary);

const foundation::FutureFamily<MyAttendance, qint64> myGroupAttendanceProvider =
    foundation::FutureFamily<MyAttendance, qint64>::autoDispose(QStringLiteral("myGroupAttendanceProvider"),
                                                                loadMine);

void invalidateAttendanceSummaries(foundation::ProviderContainer& container) {
  container.invalidate(groupAttendanceSummaryProvider);
  container.invalidate(myGroupAttendanceProvider);
}

QCoro::Task<CreateMeetingOutcome> AttendanceActions::createMeeting(qint64 groupId, QDate date) {
  foundation::ProviderContainer* container = container_;
  std::shared_ptr<GroupsRepository> repository = container->read(groupsRepositoryProvider);
  std::optional<GroupMeeting> meeting;
  try {
    meeting = co_await repository->createMeeting(groupId, date);
  } catch (const GroupsException& refused) {
    co_return CreateMeetingOutcome{std::nullopt, refused};
  }
  co_await refreshPending(container);
  invalidateAttendanceSummaries(*container);
  co_return CreateMeetingOutcome{std::move(meeting), std::nullopt};
}

QCoro::Task<std::optional<GroupsException>> AttendanceActions::submitSurvey(
    qint64 groupId, qint64 meetingId, bool didMeet, qint64 guestCount, QList<GroupSurveyMark> marks,
    std::optional<QString> studyNote) {
  foundation::ProviderContainer* container = container_;
  std::shared_ptr<GroupsRepository> repository = container->read(groupsRepositoryProvider);
  try {
    co_await repository->submitSurvey(groupId, meetingId, didMeet, guestCount, std::move(marks),
                                      std::move(studyNote));
  } catch (const GroupsException& refused) {
    co_return refused;
  }
  container->invalidate(meetingSurveyProvider(GroupMeetingKey{groupId, meetingId}));
  co_await refreshPending(container);
  invalidateAttendanceSummaries(*container);
  co_return std::nullopt;
}

QCoro::Task<std::optional<GroupsException>> AttendanceActions::deleteMeeting(qint64 groupId,
                                                                             qint64 meetingId) {
  foundation::ProviderContainer* container = container_;
  std::shared_ptr<GroupsRepository> repository = container->read(groupsRepositoryProvider);
  try {
    co_await repository->deleteMeeting(groupId, meetingId);
  } catch (const GroupsException& refused) {
    co_return refused;
  }
  container->invalidate(meetingSurveyProvider(GroupMeetingKey{groupId, meetingId}));
  co_await refreshPending(container);
  invalidateAttendanceSummaries(*container);
  co_return std::nullopt;
}

const foundation::Provider<std::shared_ptr<AttendanceActions>> attendanceActionsProvider =
    foundation::Provider<std::shared_ptr<AttendanceActions>>::autoDispose(
        QStringLiteral("attendanceActionsProvider"),
        [](foundation::Ref& ref) { return std::make_shared<AttendanceActions>(&ref.container()); });

}  // namespace halvoren
