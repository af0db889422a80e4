#include "app/features/groups/data/groups_repository.h"

#include "app/core/api/api_providers.h"
#include "app/core/auth/session_stamp.h"
#include "app/core/storage/db/daos/groups/groups_providers.h"
#include "app/core/storage/db/daos/groups/small_groups_dao.h"
#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"
#include "app/core/teams/data/team_api_calls.h"
#include "app/core/teams/data/team_cached_teams.h"
#include "app/core/teams/data/team_roster_repository_impl.h"
#include "app/features/groups/domain/attendance_period.h"
#include "app/features/groups/domain/groups_exception.h"

#include "foundation/di/clock_provider.h"
#include "foundation/json/json.h"
#include "halvoren_api/api/group_core_api.h"
#include "halvoren_api/model/groups_models.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

using Calls = TeamApiCalls<&mapGroupsHttpException>;

QCoro::Task<GroupChatLink> chatLinkOf(QCoro::Task<api::ApiReply<api::CreateGroupChatApiResponse>> call,
                                      const char16_t* operation) {
  return Calls::one<GroupChatLink>(std::move(call), operation);
}

template <typename Envelope>
QCoro::Task<GroupMeeting> meetingOf(QCoro::Task<api::ApiReply<Envelope>> call, const char16_t* operation) {
  return Calls::one<GroupMeeting>(std::move(call), operation);
}

}  // namespace

struct GroupRoster::Calls {
  using Api = TeamApiCalls<&mapGroupsHttpException>;
  using LeaderRequest = api::AddGroupLeaderRequest;
  static constexpr auto listMembers = &api::GroupCoreApi::listGroupMembers;
  static constexpr auto listResponsibles = &api::GroupCoreApi::listGroupResponsibles;
  static constexpr auto addMembers = &api::GroupCoreApi::addGroupMembers;
  static constexpr auto removeMember = &api::GroupCoreApi::removeGroupMember;
  static constexpr auto addLeader = &api::GroupCoreApi::addGroupLeader;
  static constexpr auto removeLeader = &api::GroupCoreApi::removeGroupLeader;
  using BindRequest = api::BindGroupChatRequest;
  static constexpr auto listChats = &api::GroupCoreApi::listGroupChats;
  static constexpr auto bindChat = &api::GroupCoreApi::bindGroupChat;
  static constexpr const char16_t* bindChatName = u"bindGroupChat";
  static constexpr auto unbindChat = &api::GroupCoreApi::unbindGroupChat;
  static constexpr auto deleteChat = &api::GroupCoreApi::deleteGroupChat;
  static constexpr auto setDefaultChat = &api::GroupCoreApi::setGroupDefaultChat;
  static constexpr const char16_t* setDefaultChatName = u"setGroupDefaultChat";
};

template class TeamRosterRepository<GroupRoster, SmallGroupsDao>;
template class TeamChatLinksRepository<GroupRoster, SmallGroupsDao>;

AppSmallGroupsCompanion GroupsRepository::rowOf(const QString& workspaceId, const api::GroupResponse& reply,
                                                qint64 syncedAtMs) {
  return teamCacheRow<AppSmallGroupsCompanion>(workspaceId, reply, syncedAtMs);
}

QCoro::Task<> GroupsRepository::sync(QString workspaceId) {
  std::shared_ptr<api::GroupCoreApi> api = api_;
  return syncTeamListing<api::GroupResponse>(
      listingTarget(std::move(workspaceId), u"groups:listing:"_s, kMaxSyncPages),
      [api](std::optional<QString> cursor) { return api->listGroups(std::move(cursor)); },
      mapGroupsHttpException, &GroupsRepository::rowOf);
}

foundation::Stream<QList<SmallGroup>> GroupsRepository::watch(QString workspaceId) const {
  return teamRecordsStream<SmallGroup, api::GroupResponse>(dao_->watchWorkspace(std::move(workspaceId)),
                                                           u"A cached group is not a JSON object"_s);
}

QCoro::Task<SmallGroup> GroupsRepository::getGroup(qint64 groupId) {
  return Calls::one<SmallGroup>(api_->getGroup(groupId), u"getGroup");
}

QCoro::Task<SmallGroup> GroupsRepository::createGroup(api::CreateGroupRequest request) {
  std::shared_ptr<api::GroupCoreApi> api = api_;
  const foundation::Json content = request.toJson();
  return Calls::one<SmallGroup>(sendOnce(attempts_, target(u"group-create"), content,
                                         [api, request = std::move(request)](const QString& key) {
                                           return api->createGroup(key, request);
                                         }),
                                u"createGroup");
}

QCoro::Task<SmallGroup> GroupsRepository::updateGroup(qint64 groupId, api::UpdateGroupRequest request) {
  return Calls::one<SmallGroup>(api_->updateGroup(groupId, std::move(request)), u"updateGroup");
}

QCoro::Task<> GroupsRepository::archiveGroup(qint64 groupId) {
  return Calls::done(api_->archiveGroup(groupId));
}

QCoro::Task<> GroupsRepository::pinGroup(qint64 groupId) { return Calls::done(api_->pinGroup(groupId)); }

QCoro::Task<> GroupsRepository::unpinGroup(qint64 groupId) { return Calls::done(api_->unpinGroup(groupId)); }

QCoro::Task<GroupChatLink> GroupsRepository::createChat(qint64 groupId, std::optional<bool> includeSelf,
                                                        std::optional<QList<qint64>> participantUserIds,
                                                        QString title) {
  std::shared_ptr<api::GroupCoreApi> api = api_;
  return chatLinkOf(sendTeamChatCreate<api::CreateGroupChatRequest>(
                        attempts_, target(u"group-chat:"_s + QString::number(groupId)), std::move(title),
                        std::move(participantUserIds), includeSelf,
                        [api, groupId](const QString& key, const api::CreateGroupChatRequest& request) {
                          return api->createGroupChat(groupId, key, request);
                        }),
                    u"createGroupChat");
}

QCoro::Task<QList<PendingAttendanceMeeting>> GroupsRepository::listPendingAttendance() {
  return Calls::records<PendingAttendanceMeeting>(api_->listPendingAttendance());
}

QCoro::Task<MeetingSurveyDetail> GroupsRepository::getMeeting(qint64 groupId, qint64 meetingId) {
  return Calls::one<MeetingSurveyDetail>(api_->getMeeting(groupId, meetingId), u"getMeeting");
}

QCoro::Task<GroupMeeting> GroupsRepository::createMeeting(qint64 groupId, QDate date) {
  std::shared_ptr<api::GroupCoreApi> api = api_;
  const QString day = formatAttendanceWireDate(date);
  return meetingOf(
      sendOnce(attempts_, target(u"group-meeting:"_s + QString::number(groupId)),
               foundation::Json(day.toStdString()),
               [api, groupId, day](const QString& key) { return api->createMeeting(groupId, key, day); }),
      u"createMeeting");
}

QCoro::Task<> GroupsRepository::deleteMeeting(qint64 groupId, qint64 meetingId) {
  return Calls::done(api_->deleteMeeting(groupId, meetingId));
}

QCoro::Task<GroupMeeting> GroupsRepository::submitSurvey(qint64 groupId, qint64 meetingId, bool didMeet,
                                                         qint64 guestCount, QList<GroupSurveyMark> marks,
                                                         std::optional<QString> studyNote) {
  api::SubmitGroupSurveyRequest request;
  request.didMeet = didMeet;
  request.studyNote = std::move(studyNote);
  request.guestCount = guestCount;
  QList<api::GroupAttendanceEntryRequest> attendance;
  attendance.reserve(marks.size());
  for (const GroupSurveyMark& mark : marks) {
    api::GroupAttendanceEntryRequest entry;
    entry.userId = mark.userId;
    entry.status = toWire(mark.status);
    attendance.append(std::move(entry));
  }
  request.attendance = std::move(attendance);
  std::shared_ptr<api::GroupCoreApi> api = api_;
  const foundation::Json content = request.toJson();
  return meetingOf(
      sendOnce(attempts_,
               target(u"group-survey:"_s + QString::number(groupId) + u':' + QString::number(meetingId)),
               content,
               [api, groupId, meetingId, request = std::move(request)](const QString& key) {
                 return api->submitMeetingSurvey(groupId, meetingId, key, request);
               }),
      u"submitMeetingSurvey");
}

const foundation::Provider<std::shared_ptr<GroupsRepository>> groupsRepositoryProvider =
    foundation::Provider<std::shared_ptr<GroupsRepository>>::autoDispose(
        u"groupsRepositoryProvider"_s, [](foundation::Ref& ref) {
          return std::make_shared<GroupsRepository>(
              std::make_shared<api::GroupCoreApi>(ref.watch(apiClientProvider)),
              ref.watch(smallGroupsDaoProvider), ref.watch(kvDaoProvider),
              ref.watch(foundation::clockProvider), sessionSourceOf(ref),
              ref.watch(idempotencyAttemptsProvider));
        });

}  // namespace halvoren
