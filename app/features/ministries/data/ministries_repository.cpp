#include "app/features/ministries/data/ministries_repository.h"

#include "app/core/api/api_providers.h"
#include "app/core/auth/session_stamp.h"
#include "app/core/storage/db/daos/groups/groups_providers.h"
#include "app/core/storage/db/daos/groups/ministries_dao.h"
#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"
#include "app/core/teams/data/team_api_calls.h"
#include "app/core/teams/data/team_cached_teams.h"
#include "app/core/teams/data/team_roster_repository_impl.h"
#include "app/features/ministries/data/ministries_http_failure.h"

#include "foundation/di/clock_provider.h"
#include "foundation/json/json.h"
#include "halvoren_api/api/ministry_core_api.h"
#include "halvoren_api/model/ministries_models.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

using Calls = TeamApiCalls<&mapMinistriesHttpFailure>;

template <typename Envelope>
QCoro::Task<Ministry> ministryOf(QCoro::Task<api::ApiReply<Envelope>> call, const char16_t* operation) {
  return Calls::one<Ministry>(std::move(call), operation);
}

QCoro::Task<MinistryChatLink> chatLinkOf(QCoro::Task<api::ApiReply<api::CreateMinistryChatApiResponse>> call,
                                         const char16_t* operation) {
  return Calls::one<MinistryChatLink>(std::move(call), operation);
}

const QString& notObject() {
  static const QString text = u"A cached ministry is not a JSON object"_s;
  return text;
}

QCoro::Task<std::optional<Ministry>> cachedOf(QCoro::Task<QList<MinistryEntity>> rows, qint64 ministryId) {
  const QList<MinistryEntity> all = co_await std::move(rows);
  for (const MinistryEntity& row : all) {
    if (row.id == ministryId) co_return teamRecordOfRow<Ministry, api::MinistryResponse>(row, notObject());
  }
  co_return std::nullopt;
}

}  // namespace

struct MinistryRoster::Calls {
  using Api = TeamApiCalls<&mapMinistriesHttpFailure>;
  using LeaderRequest = api::AddMinistryLeaderRequest;
  static constexpr auto listMembers = &api::MinistryCoreApi::listMinistryMembers;
  static constexpr auto listResponsibles = &api::MinistryCoreApi::listMinistryResponsibles;
  static constexpr auto addMembers = &api::MinistryCoreApi::addMinistryMembers;
  static constexpr auto removeMember = &api::MinistryCoreApi::removeMinistryMember;
  static constexpr auto addLeader = &api::MinistryCoreApi::addMinistryLeader;
  static constexpr auto removeLeader = &api::MinistryCoreApi::removeMinistryLeader;
  using BindRequest = api::BindMinistryChatRequest;
  static constexpr auto listChats = &api::MinistryCoreApi::listMinistryChats;
  static constexpr auto bindChat = &api::MinistryCoreApi::bindMinistryChat;
  static constexpr const char16_t* bindChatName = u"bindMinistryChat";
  static constexpr auto unbindChat = &api::MinistryCoreApi::unbindMinistryChat;
  static constexpr auto deleteChat = &api::MinistryCoreApi::deleteMinistryChat;
  static constexpr auto setDefaultChat = &api::MinistryCoreApi::setMinistryDefaultChat;
  static constexpr const char16_t* setDefaultChatName = u"setMinistryDefaultChat";
};

template class TeamRosterRepository<MinistryRoster, MinistriesDao>;
template class TeamChatLinksRepository<MinistryRoster, MinistriesDao>;

AppMinistriesCompanion MinistriesRepository::rowOf(const QString& workspaceId,
                                                   const api::MinistryResponse& reply, qint64 syncedAtMs) {
  return teamCacheRow<AppMinistriesCompanion>(workspaceId, reply, syncedAtMs);
}

QCoro::Task<> MinistriesRepository::sync(QString workspaceId) {
  std::shared_ptr<api::MinistryCoreApi> api = api_;
  return syncTeamListing<api::MinistryResponse>(
      listingTarget(std::move(workspaceId), u"ministries:listing:"_s, kMaxSyncPages),
      [api](std::optional<QString> cursor) { return api->listMinistries(std::move(cursor)); },
      mapMinistriesHttpFailure, &MinistriesRepository::rowOf);
}

foundation::Stream<QList<Ministry>> MinistriesRepository::watch(QString workspaceId) const {
  return teamRecordsStream<Ministry, api::MinistryResponse>(dao_->watchWorkspace(std::move(workspaceId)),
                                                            notObject());
}

QCoro::Task<std::optional<Ministry>> MinistriesRepository::getCached(QString workspaceId,
                                                                     qint64 ministryId) const {
  return cachedOf(dao_->getWorkspace(std::move(workspaceId)), ministryId);
}

QCoro::Task<Ministry> MinistriesRepository::getMinistry(qint64 ministryId) {
  return ministryOf(api_->getMinistry(ministryId), u"getMinistry");
}

QCoro::Task<Ministry> MinistriesRepository::createMinistry(api::CreateMinistryRequest request) {
  std::shared_ptr<api::MinistryCoreApi> api = api_;
  const foundation::Json content = request.toJson();
  return ministryOf(sendOnce(attempts_, target(u"ministry-create"), content,
                             [api, request = std::move(request)](const QString& key) {
                               return api->createMinistry(key, request);
                             }),
                    u"createMinistry");
}

QCoro::Task<Ministry> MinistriesRepository::updateMinistry(qint64 ministryId,
                                                           api::UpdateMinistryRequest request) {
  return ministryOf(api_->updateMinistry(ministryId, std::move(request)), u"updateMinistry");
}

QCoro::Task<Ministry> MinistriesRepository::setMinistryParent(qint64 ministryId, qint64 parentId) {
  api::SetMinistryParentRequest request;
  request.parentId = parentId;
  return ministryOf(api_->setMinistryParent(ministryId, std::move(request)), u"setMinistryParent");
}

QCoro::Task<Ministry> MinistriesRepository::detachMinistryParent(qint64 ministryId) {
  return ministryOf(api_->detachMinistryParent(ministryId), u"detachMinistryParent");
}

QCoro::Task<> MinistriesRepository::archiveMinistry(qint64 ministryId) {
  return Calls::done(api_->archiveMinistry(ministryId));
}

QCoro::Task<> MinistriesRepository::pinMinistry(qint64 ministryId) {
  return Calls::done(api_->pinMinistry(ministryId));
}

QCoro::Task<> MinistriesRepository::unpinMinistry(qint64 ministryId) {
  return Calls::done(api_->unpinMinistry(ministryId));
}

QCoro::Task<> MinistriesRepository::assignResponsible(qint64 ministryId, qint64 userId) {
  api::AssignResponsibleRequest request;
  request.userId = userId;
  return Calls::done(api_->assignMinistryResponsible(ministryId, std::move(request)));
}

QCoro::Task<> MinistriesRepository::removeResponsible(qint64 ministryId, qint64 userId) {
  return Calls::done(api_->removeMinistryResponsible(ministryId, userId));
}

QCoro::Task<MinistryChatLink> MinistriesRepository::createChat(qint64 ministryId,
                                                               std::optional<bool> includeSelf,
                                                               QList<qint64> participantUserIds,
                                                               QString title) {
  std::shared_ptr<api::MinistryCoreApi> api = api_;
  return chatLinkOf(sendTeamChatCreate<api::CreateMinistryChatRequest>(
                        attempts_, target(u"ministry-chat:"_s + QString::number(ministryId)),
                        std::move(title), std::move(participantUserIds), includeSelf,
                        [api, ministryId](const QString& key, const api::CreateMinistryChatRequest& request) {
                          return api->createMinistryChat(ministryId, key, request);
                        }),
                    u"createMinistryChat");
}

const foundation::Provider<std::shared_ptr<MinistriesRepository>> ministriesRepositoryProvider =
    foundation::Provider<std::shared_ptr<MinistriesRepository>>::autoDispose(
        u"ministriesRepositoryProvider"_s, [](foundation::Ref& ref) {
          return std::make_shared<MinistriesRepository>(
              std::make_shared<api::MinistryCoreApi>(ref.watch(apiClientProvider)),
              ref.watch(ministriesDaoProvider), ref.watch(kvDaoProvider),
              ref.watch(foundation::clockProvider), sessionSourceOf(ref),
              ref.watch(idempotencyAttemptsProvider));
        });

}  // namespace halvoren
