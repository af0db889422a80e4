#include "app/features/groups/data/groups_repository.h"

#include "app/core/api/api_providers.h"
#include "app/core/api/api_reply_payload.h"
#include "app/core/auth/session_stamp.h"
#include "app/core/errors/classify_error.h"
#include "app/core/offline/capped_listing.h"
#include "app/core/offline/cursor_listing_page.h"
#include "app/core/offline/workspace_listing_read.h"
#include "app/core/storage/db/daos/groups/groups_providers.h"
#include "app/core/storage/db/daos/groups/small_groups_dao.h"
#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"
#include "app/features/groups/domain/attendance_period.h"
#include "app/features/groups/domain/groups_exception.h"

#include "foundation/async/clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/http/http_exception.h"
#include "foundation/http/map_http_failure.h"
#include "foundation/json/json.h"
#include "halvoren_api/api/group_core_api.h"
#include "halvoren_api/model/groups_models.h"

#include <QtCore/QSet>

#include <variant>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// Runs a REST call, turning the HTTP client's failure into the feature's.
template <typename Reply>
QCoro::Task<Reply> mapped(QCoro::Task<Reply> call) {
  return foundation::mapHttpFailure(
      std::move(call), [](const foundation::HttpException& e) { return mapGroupsHttpException(e); });
}

// The operations that answer nothing: the reply is dropped, a failure mapped.
template <typename Reply>
QCoro::Task<> voidCall(QCoro::Task<Reply> call) {
  co_await mapped(std::move(call));
}

template <typename Record, typename Response>
QList<Record> listOf(const std::optional<QList<Response>>& items) {
  QList<Record> out;
  if (!items) return out;
  out.reserve(items->size());
  for (const Response& item : *items) out.append(Record::fromResponse(item));
  return out;
}

template <typename Record, typename Envelope>
QList<Record> listOf(const api::ApiReply<Envelope>& reply) {
  if (!reply.data) return {};
  return listOf<Record>(std::optional(reply.data->data));
}

QCoro::Task<> syncGroups(std::shared_ptr<api::GroupCoreApi> api, std::shared_ptr<SmallGroupsDao> dao,
                         std::shared_ptr<KvDao> kv, std::shared_ptr<foundation::Clock> clock,
                         SessionStamp stamp, QString workspaceId) {
  auto groups = std::make_shared<QList<api::GroupResponse>>();
  ListingFetch fetch = [api, groups](std::optional<QString> cursor) {
    return cursorListingPage(api->listGroups(cursor), groups, mapGroupsHttpException);
  };
  std::function<ListingRead()> collect = [groups, dao, clock, workspaceId] {
    const qint64 now = clock->nowMs();
    return workspaceListingRead(dao, workspaceId, *groups, [&](const api::GroupResponse& group) {
      return GroupsRepository::rowOf(workspaceId, group, now);
    });
  };
  const QString key = u"groups:listing:"_s + workspaceId;
  co_await syncCappedListing(std::move(kv), key, std::move(fetch), GroupsRepository::kMaxSyncPages, stamp,
                             workspaceId, std::move(collect));
}

QList<qint64> distinctInOrder(const QList<qint64>& ids) {
  QList<qint64> out;
  QSet<qint64> seen;
  for (const qint64 id : ids) {
    if (seen.contains(id)) continue;
    seen.insert(id);
    out.append(id);
  }
  return out;
}

QCoro::Task<SmallGroup> groupOf(QCoro::Task<api::ApiReply<api::GetGroupApiResponse>> call) {
  const auto reply = co_await mapped(std::move(call));
  co_return SmallGroup::fromResponse(payloadOf(reply, u"getGroup").data);
}

QCoro::Task<SmallGroup> createdGroupOf(QCoro::Task<api::ApiReply<api::CreateGroupApiResponse>> call) {
  const auto reply = co_await mapped(std::move(call));
  co_return SmallGroup::fromResponse(payloadOf(reply, u"createGroup").data);
}

QCoro::Task<SmallGroup> updatedGroupOf(QCoro::Task<api::ApiReply<api::UpdateGroupApiResponse>> call) {
  const auto reply = co_await mapped(std::move(call));
  co_return SmallGroup::fromResponse(payloadOf(reply, u"updateGroup").data);
}

QCoro::Task<GroupChatLink> chatLinkOf(QCoro::Task<api::ApiReply<api::CreateGroupChatApiResponse>> call,
                                      const char16_t* operation) {
  const auto reply = co_await mapped(std::move(call));
  co_return GroupChatLink::fromResponse(payloadOf(reply, operation).data);
}

template <typename Record, typename Envelope>
QCoro::Task<QList<Record>> recordsOf(QCoro::Task<api::ApiReply<Envelope>> call) {
  const auto reply = co_await mapped(std::move(call));
  co_return listOf<Record>(reply);
}

QCoro::Task<QList<qint64>> addedOf(QCoro::Task<api::ApiReply<api::AddGroupMembersApiResponse>> call) {
  const auto reply = co_await mapped(std::move(call));
  if (!reply.data) co_return QList<qint64>();
  co_return reply.data->data.addedUserIds;
}

QCoro::Task<MeetingSurveyDetail> meetingDetailOf(
    QCoro::Task<api::ApiReply<api::GetMeetingApiResponse>> call) {
  const auto reply = co_await mapped(std::move(call));
  co_return MeetingSurveyDetail::fromResponse(payloadOf(reply, u"getMeeting").data);
}

template <typename Envelope>
QCoro::Task<GroupMeeting> meetingOf(QCoro::Task<api::ApiReply<Envelope>> call, const char16_t* operation) {
  const auto reply = co_await mapped(std::move(call));
  co_return GroupMeeting::fromResponse(payloadOf(reply, operation).data);
}

}  // namespace

GroupsRepository::GroupsRepository(std::shared_ptr<api::GroupCoreApi> api,
                                   std::shared_ptr<SmallGroupsDao> dao, std::shared_ptr<KvDao> kv,
                                   std::shared_ptr<foundation::Clock> clock, SessionSource session,
                                   std::shared_ptr<IdempotencyAttempts> attempts)
    : api_(std::move(api)),
      dao_(std::move(dao)),
      kv_(std::move(kv)),
      clock_(std::move(clock)),
      session_(std::move(session)),
      attempts_(attempts ? std::move(attempts) : std::make_shared<IdempotencyAttempts>()) {}

QString GroupsRepository::target(QStringView what) const {
  const QString workspace = session_ ? session_().workspaceId() : QString();
  return what.toString() + u'@' + workspace;
}

AppSmallGroupsCompanion GroupsRepository::rowOf(const QString& workspaceId, const api::GroupResponse& reply,
                                                qint64 syncedAtMs) {
  AppSmallGroupsCompanion::InsertOptions options;
  options.isPinned = reply.isPinned;
  options.syncedAtMs = syncedAtMs;
  return AppSmallGroupsCompanion::insert(workspaceId, reply.id, reply.name,
                                         QString::fromUtf8(foundation::dumpJson(reply.toJson())), options);
}

QCoro::Task<> GroupsRepository::sync(QString workspaceId) {
  return syncGroups(api_, dao_, kv_, clock_, SessionStamp::take(session_), std::move(workspaceId));
}

foundation::Stream<QList<SmallGroup>> GroupsRepository::watch(QString workspaceId) const {
  return dao_->watchWorkspace(std::move(workspaceId))
      .transform<QList<SmallGroup>>([](auto& out, const QList<SmallGroupEntity>& rows) {
        QList<SmallGroup> groups;
        groups.reserve(rows.size());
        try {
          for (const SmallGroupEntity& row : rows) {
            const foundation::Json payload = foundation::parseJson(row.payload.toUtf8());
            if (!payload.is_object()) throw Error(u"A cached group is not a JSON object"_s);
            groups.append(SmallGroup::fromResponse(api::GroupResponse::fromJson(payload)));
          }
        } catch (...) {
          out.addError(std::current_exception());
          return;
        }
        out.add(std::move(groups));
      });
}

QCoro::Task<SmallGroup> GroupsRepository::getGroup(qint64 groupId) {
  return groupOf(api_->getGroup(groupId));
}

QCoro::Task<SmallGroup> GroupsRepository::createGroup(api::CreateGroupRequest request) {
  std::shared_ptr<api::GroupCoreApi> api = api_;
  const foundation::Json content = request.toJson();
  return createdGroupOf(sendOnce(
      attempts_, target(u"group-create"), content,
      [api, request = std::move(request)](const QString& key) { return api->createGroup(key, request); }));
}

QCoro::Task<SmallGroup> GroupsRepository::updateGroup(qint64 groupId, api::UpdateGroupRequest request) {
  return updatedGroupOf(api_->updateGroup(groupId, std::move(request)));
}

QCoro::Task<> GroupsRepository::archiveGroup(qint64 groupId) { return voidCall(api_->archiveGroup(groupId)); }

QCoro::Task<> GroupsRepository::pinGroup(qint64 groupId) { return voidCall(api_->pinGroup(groupId)); }

QCoro::Task<> GroupsRepository::unpinGroup(qint64 groupId) { return voidCall(api_->unpinGroup(groupId)); }

QCoro::Task<QList<GroupMember>> GroupsRepository::listMembers(qint64 groupId) {
  return recordsOf<GroupMember>(api_->listGroupMembers(groupId));
}

QCoro::Task<QList<GroupResponsible>> GroupsRepository::listResponsibles(qint64 groupId) {
  return recordsOf<GroupResponsible>(api_->listGroupResponsibles(groupId));
}

QCoro::Task<QList<qint64>> GroupsRepository::addMembers(qint64 groupId, QList<qint64> userIds) {
  api::AddChatParticipantsRequest request;
  request.userIds = distinctInOrder(userIds);
  return addedOf(api_->addGroupMembers(groupId, std::move(request)));
}

QCoro::Task<> GroupsRepository::removeMember(qint64 groupId, qint64 userId) {
  return voidCall(api_->removeGroupMember(groupId, userId));
}

QCoro::Task<> GroupsRepository::addLeader(qint64 groupId, qint64 userId) {
  api::AddGroupLeaderRequest request;
  request.userId = userId;
  return voidCall(api_->addGroupLeader(groupId, std::move(request)));
}

QCoro::Task<> GroupsRepository::removeLeader(qint64 groupId, qint64 userId) {
  return voidCall(api_->removeGroupLeader(groupId, userId));
}

QCoro::Task<QList<GroupChatLink>> GroupsRepository::listChats(qint64 groupId) {
  return recordsOf<GroupChatLink>(api_->listGroupChats(groupId));
}

QCoro::Task<GroupChatLink> GroupsRepository::createChat(qint64 groupId, std::optional<bool> includeSelf,
                                                        std::optional<QList<qint64>> participantUserIds,
                                                        QString title) {
  api::CreateGroupChatRequest request;
  request.title = std::move(title);
  request.participantUserIds = std::move(participantUserIds);
  request.includeSelf = includeSelf;
  std::shared_ptr<api::GroupCoreApi> api = api_;
  const foundation::Json content = request.toJson();
  return chatLinkOf(sendOnce(attempts_, target(u"group-chat:"_s + QString::number(groupId)), content,
                             [api, groupId, request = std::move(request)](const QString& key) {
                               return api->createGroupChat(groupId, key, request);
                             }),
                    u"createGroupChat");
}

QCoro::Task<GroupChatLink> GroupsRepository::bindChat(qint64 groupId, qint64 chatId) {
  api::BindGroupChatRequest request;
  request.chatId = chatId;
  return chatLinkOf(api_->bindGroupChat(groupId, std::move(request)), u"bindGroupChat");
}

QCoro::Task<> GroupsRepository::unbindChat(qint64 groupId, qint64 groupChatId) {
  return voidCall(api_->unbindGroupChat(groupId, groupChatId));
}

QCoro::Task<> GroupsRepository::deleteChat(qint64 groupId, qint64 groupChatId) {
  return voidCall(api_->deleteGroupChat(groupId, groupChatId));
}

QCoro::Task<GroupChatLink> GroupsRepository::setDefaultChat(qint64 groupId, qint64 groupChatId) {
  return chatLinkOf(api_->setGroupDefaultChat(groupId, groupChatId), u"setGroupDefaultChat");
}

QCoro::Task<QList<PendingAttendanceMeeting>> GroupsRepository::listPendingAttendance() {
  return recordsOf<PendingAttendanceMeeting>(api_->listPendingAttendance());
}

QCoro::Task<MeetingSurveyDetail> GroupsRepository::getMeeting(qint64 groupId, qint64 meetingId) {
  return meetingDetailOf(api_->getMeeting(groupId, meetingId));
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
  return voidCall(api_->deleteMeeting(groupId, meetingId));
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
