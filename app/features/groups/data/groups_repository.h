// GroupsRepository: the one data access object of the small-groups feature. It keeps the workspace's groups
// in the local cache (table "small_groups", each row the server's whole group object), serves that cache as
// a stream, and wraps every group, roster, chat, leader and meeting call so that a failed exchange reaches
// its caller as a GroupsException.
//
//   std::shared_ptr<GroupsRepository> repo = ref.watch(groupsRepositoryProvider);
//   co_await repo->sync(workspaceId);                        // at most 5 pages of 100
//   Subscription s = repo->watch(workspaceId).listen(show);  // pinned first, then by name, then id
//   QList<GroupMember> roster = co_await repo->listMembers(groupId);
//
// The sync lets a network failure through unchanged (the retry loops tell an outage from a refusal by it) and
// maps every other HTTP failure, a reply that cannot be read included. Only a listing seen whole removes
// cached groups it did not list: a sync that stops at the page cap keeps its cursor in the key-value table
// ("groups:listing:" and the workspace id) and the next sync goes on from there, until one reaches the end and
// removes the groups none of those passes listed (capped_listing.h); a sync that loses its cursor only adds
// and updates. Nothing is written when a page fails, nor once the session or its workspace changed during
// the sync (the pages name no workspace: the server answers for the session's). Every other operation maps an HTTP failure with
// mapGroupsHttpException; other errors pass unchanged. A new group, chat or meeting and a meeting survey carry
// the Idempotency-Key of their attempt (IdempotencyAttempts, the shared book of idempotencyAttemptsProvider);
// nothing else is kept between calls. UI thread; the database work runs on its worker.
#pragma once

#include "app/core/teams/data/team_roster_repository.h"
#include "app/features/groups/domain/attendance_status.h"
#include "app/features/groups/domain/group_chat_link.h"
#include "app/features/groups/domain/group_meeting.h"
#include "app/features/groups/domain/group_member.h"
#include "app/features/groups/domain/group_responsible.h"
#include "app/features/groups/domain/small_group.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"
#include "foundation/reactive/stream.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren::foundation {
class Clock;
class HttpClient;
}  // namespace halvoren::foundation

namespace halvoren::api {
class GroupCoreApi;
struct CreateGroupRequest;
struct UpdateGroupRequest;
struct GroupResponse;
}  // namespace halvoren::api

namespace halvoren {

class KvDao;
class SmallGroupsDao;
struct AppSmallGroupsCompanion;

// One mark of a meeting survey: whom, and how they attended. A survey sends its marks in the given order.
struct GroupSurveyMark {
  qint64 userId = 0;
  AttendanceStatus status = AttendanceStatus::present;
  bool operator==(const GroupSurveyMark&) const = default;
};

// The records of a group's roster; its calls are defined with the repository.
struct GroupRoster {
  using Api = api::GroupCoreApi;
  using Member = GroupMember;
  using Responsible = GroupResponsible;
  using ChatLink = GroupChatLink;
  struct Calls;
};

extern template class TeamRosterRepository<GroupRoster, SmallGroupsDao>;
extern template class TeamChatLinksRepository<GroupRoster, SmallGroupsDao>;

// The roster's calls (listMembers, listResponsibles, addMembers, removeMember, addLeader, removeLeader) are
// TeamRosterRepository's; the linked chats' (listChats, bindChat, unbindChat, deleteChat, setDefaultChat)
// TeamChatLinksRepository's.
class GroupsRepository : public TeamChatLinksRepository<GroupRoster, SmallGroupsDao> {
 public:
  static constexpr int kMaxSyncPages = 5;

  // (api, dao, kv, clock, session, attempts = none)
  using TeamChatLinksRepository::TeamChatLinksRepository;

  // ---- the cached groups of a workspace ----
  QCoro::Task<> sync(QString workspaceId);
  // The cached groups, pinned first, then by lower-cased name, then by id; again after every change. A row
  // that is not a readable group makes the stream deliver that error in place of the list.
  foundation::Stream<QList<SmallGroup>> watch(QString workspaceId) const;

  // ---- one group ----
  QCoro::Task<SmallGroup> getGroup(qint64 groupId);
  QCoro::Task<SmallGroup> createGroup(api::CreateGroupRequest request);
  QCoro::Task<SmallGroup> updateGroup(qint64 groupId, api::UpdateGroupRequest request);
  QCoro::Task<> archiveGroup(qint64 groupId);
  QCoro::Task<> pinGroup(qint64 groupId);
  QCoro::Task<> unpinGroup(qint64 groupId);

  // ---- chats (a link's `id` addresses it) ----
  QCoro::Task<GroupChatLink> createChat(qint64 groupId, std::optional<bool> includeSelf,
                                        std::optional<QList<qint64>> participantUserIds, QString title);

  // ---- meetings ----
  QCoro::Task<QList<PendingAttendanceMeeting>> listPendingAttendance();
  QCoro::Task<MeetingSurveyDetail> getMeeting(qint64 groupId, qint64 meetingId);
  // The meeting's calendar day, sent as "YYYY-MM-DD".
  QCoro::Task<GroupMeeting> createMeeting(qint64 groupId, QDate date);
  QCoro::Task<> deleteMeeting(qint64 groupId, qint64 meetingId);
  QCoro::Task<GroupMeeting> submitSurvey(qint64 groupId, qint64 meetingId, bool didMeet, qint64 guestCount,
                                         QList<GroupSurveyMark> marks, std::optional<QString> studyNote);

  // The cache row of one group reply, stamped with `syncedAtMs`.
  static AppSmallGroupsCompanion rowOf(const QString& workspaceId, const api::GroupResponse& reply,
                                       qint64 syncedAtMs);
};

// Over the shared HTTP client and the live database's groups cache; rebuilt when either changes.
extern const foundation::Provider<std::shared_ptr<GroupsRepository>> groupsRepositoryProvider;

}  // namespace halvoren
