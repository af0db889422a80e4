#include "app/features/ministries/data/ministries_repository.h"

#include "app/core/api/api_providers.h"
#include "app/core/api/api_reply_payload.h"
#include "app/core/auth/session_stamp.h"
#include "app/core/errors/classify_error.h"
#include "app/core/offline/capped_listing.h"
#include "app/core/offline/cursor_listing_page.h"
#include "app/core/offline/workspace_listing_read.h"
#include "app/core/storage/db/daos/groups/groups_providers.h"
#include "app/core/storage/db/daos/groups/ministries_dao.h"
#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"
#include "app/features/ministries/data/ministries_http_failure.h"

#include "foundation/async/clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/http/http_exception.h"
#include "foundation/http/map_http_failure.h"
#include "foundation/json/json.h"
#include "halvoren_api/api/ministry_core_api.h"
#include "halvoren_api/model/ministries_models.h"

#include <QtCore/QSet>

#include <variant>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// Runs a REST call, turning the HTTP client's failure into the feature's.
template <typename Reply>
QCoro::Task<Reply> mapped(QCoro::Task<Reply> call) {
  return foundation::mapHttpFailure(
      std::move(call), [](const foundation::HttpException& e) { return mapMinistriesHttpFailure(e); });
}

template <typename Reply>
QCoro::Task<> voidCall(QCoro::Task<Reply> call) {
  co_await mapped(std::move(call));
}

template <typename Record, typename Envelope>
QCoro::Task<QList<Record>> recordsOf(QCoro::Task<api::ApiReply<Envelope>> call) {
  const auto reply = co_await mapped(std::move(call));
  QList<Record> out;
  if (!reply.data) co_return out;
  out.reserve(reply.data->data.size());
  for (const auto& item : reply.data->data) out.append(Record::fromResponse(item));
  co_return out;
}

template <typename Envelope>
QCoro::Task<Ministry> ministryOf(QCoro::Task<api::ApiReply<Envelope>> call, const char16_t* operation) {
  const auto reply = co_await mapped(std::move(call));
  co_return Ministry::fromResponse(payloadOf(reply, operation).data);
}

QCoro::Task<MinistryChatLink> chatLinkOf(QCoro::Task<api::ApiReply<api::CreateMinistryChatApiResponse>> call,
                                         const char16_t* operation) {
  const auto reply = co_await mapped(std::move(call));
  co_return MinistryChatLink::fromResponse(payloadOf(reply, operation).data);
}

QCoro::Task<QList<qint64>> addedOf(QCoro::Task<api::ApiReply<api::AddMinistryMembersApiResponse>> call) {
  const auto reply = co_await mapped(std::move(call));
  if (!reply.data) co_return QList<qint64>();
  co_return reply.data->data.addedUserIds;
}

QCoro::Task<> syncMinistries(std::shared_ptr<api::MinistryCoreApi> api, std::shared_ptr<MinistriesDao> dao,
                             std::shared_ptr<KvDao> kv, std::shared_ptr<foundation::Clock> clock,
                             SessionStamp stamp, QString workspaceId) {
  auto ministries = std::make_shared<QList<api::MinistryResponse>>();
  ListingFetch fetch = [api, ministries](std::optional<QString> cursor) {
    return cursorListingPage(api->listMinistries(cursor), ministries, mapMinistriesHttpFailure);
  };
  std::function<ListingRead()> collect = [ministries, dao, clock, workspaceId] {
    const qint64 now = clock->nowMs();
    return workspaceListingRead(dao, workspaceId, *ministries, [&](const api::MinistryResponse& ministry) {
      return MinistriesRepository::rowOf(workspaceId, ministry, now);
    });
  };
  const QString key = u"ministries:listing:"_s + workspaceId;
  co_await syncCappedListing(std::move(kv), key, std::move(fetch), MinistriesRepository::kMaxSyncPages, stamp,
                             workspaceId, std::move(collect));
}

Ministry ministryOfRow(const MinistryEntity& row) {
  const foundation::Json payload = foundation::parseJson(row.payload.toUtf8());
  if (!payload.is_object()) throw Error(u"A cached ministry is not a JSON object"_s);
  return Ministry::fromResponse(api::MinistryResponse::fromJson(payload));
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

QCoro::Task<std::optional<Ministry>> cachedOf(QCoro::Task<QList<MinistryEntity>> rows, qint64 ministryId) {
  const QList<MinistryEntity> all = co_await std::move(rows);
  for (const MinistryEntity& row : all) {
    if (row.id == ministryId) co_return ministryOfRow(row);
  }
  co_return std::nullopt;
}

}  // namespace

MinistriesRepository::MinistriesRepository(std::shared_ptr<api::MinistryCoreApi> api,
                                           std::shared_ptr<MinistriesDao> dao, std::shared_ptr<KvDao> kv,
                                           std::shared_ptr<foundation::Clock> clock, SessionSource session,
                                           std::shared_ptr<IdempotencyAttempts> attempts)
    : api_(std::move(api)),
      dao_(std::move(dao)),
      kv_(std::move(kv)),
      clock_(std::move(clock)),
      session_(std::move(session)),
      attempts_(attempts ? std::move(attempts) : std::make_shared<IdempotencyAttempts>()) {}

QString MinistriesRepository::target(QStringView what) const {
  const QString workspace = session_ ? session_().workspaceId() : QString();
  return what.toString() + u'@' + workspace;
}

AppMinistriesCompanion MinistriesRepository::rowOf(const QString& workspaceId,
                                                   const api::MinistryResponse& reply, qint64 syncedAtMs) {
  AppMinistriesCompanion::InsertOptions options;
  options.isPinned = reply.isPinned;
  options.syncedAtMs = syncedAtMs;
  return AppMinistriesCompanion::insert(workspaceId, reply.id, reply.name,
                                        QString::fromUtf8(foundation::dumpJson(reply.toJson())), options);
}

QCoro::Task<> MinistriesRepository::sync(QString workspaceId) {
  return syncMinistries(api_, dao_, kv_, clock_, SessionStamp::take(session_), std::move(workspaceId));
}

foundation::Stream<QList<Ministry>> MinistriesRepository::watch(QString workspaceId) const {
  return dao_->watchWorkspace(std::move(workspaceId))
      .transform<QList<Ministry>>([](auto& out, const QList<MinistryEntity>& rows) {
        QList<Ministry> ministries;
        ministries.reserve(rows.size());
        try {
          for (const MinistryEntity& row : rows) ministries.append(ministryOfRow(row));
        } catch (...) {
          out.addError(std::current_exception());
          return;
        }
        out.add(std::move(ministries));
      });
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
  return voidCall(api_->archiveMinistry(ministryId));
}

QCoro::Task<> MinistriesRepository::pinMinistry(qint64 ministryId) {
  return voidCall(api_->pinMinistry(ministryId));
}

QCoro::Task<> MinistriesRepository::unpinMinistry(qint64 ministryId) {
  return voidCall(api_->unpinMinistry(ministryId));
}

QCoro::Task<QList<MinistryMember>> MinistriesRepository::listMembers(qint64 ministryId) {
  return recordsOf<MinistryMember>(api_->listMinistryMembers(ministryId));
}

QCoro::Task<QList<MinistryResponsible>> MinistriesRepository::listResponsibles(qint64 ministryId) {
  return recordsOf<MinistryResponsible>(api_->listMinistryResponsibles(ministryId));
}

QCoro::Task<QList<qint64>> MinistriesRepository::addMembers(qint64 ministryId, QList<qint64> userIds) {
  api::AddChatParticipantsRequest request;
  request.userIds = distinctInOrder(userIds);
  return addedOf(api_->addMinistryMembers(ministryId, std::move(request)));
}

QCoro::Task<> MinistriesRepository::removeMember(qint64 ministryId, qint64 userId) {
  return voidCall(api_->removeMinistryMember(ministryId, userId));
}

QCoro::Task<> MinistriesRepository::addLeader(qint64 ministryId, qint64 userId) {
  api::AddMinistryLeaderRequest request;
  request.userId = userId;
  return voidCall(api_->addMinistryLeader(ministryId, std::move(request)));
}

QCoro::Task<> MinistriesRepository::removeLeader(qint64 ministryId, qint64 userId) {
  return voidCall(api_->removeMinistryLeader(ministryId, userId));
}

QCoro::Task<> MinistriesRepository::assignResponsible(qint64 ministryId, qint64 userId) {
  api::AssignResponsibleRequest request;
  request.userId = userId;
  return voidCall(api_->assignMinistryResponsible(ministryId, std::move(request)));
}

QCoro::Task<> MinistriesRepository::removeResponsible(qint64 ministryId, qint64 userId) {
  return voidCall(api_->removeMinistryResponsible(ministryId, userId));
}

QCoro::Task<QList<MinistryChatLink>> MinistriesRepository::listChats(qint64 ministryId) {
  return recordsOf<MinistryChatLink>(api_->listMinistryChats(ministryId));
}

QCoro::Task<MinistryChatLink> MinistriesRepository::createChat(qint64 ministryId,
                                                               std::optional<bool> includeSelf,
                                                               QList<qint64> participantUserIds,
                                                               QString title) {
  api::CreateMinistryChatRequest request;
  request.title = std::move(title);
  request.participantUserIds = std::move(participantUserIds);
  request.includeSelf = includeSelf;
  std::shared_ptr<api::MinistryCoreApi> api = api_;
  const foundation::Json content = request.toJson();
  return chatLinkOf(sendOnce(attempts_, target(u"ministry-chat:"_s + QString::number(ministryId)), content,
                             [api, ministryId, request = std::move(request)](const QString& key) {
                               return api->createMinistryChat(ministryId, key, request);
                             }),
                    u"createMinistryChat");
}

QCoro::Task<MinistryChatLink> MinistriesRepository::bindChat(qint64 ministryId, qint64 chatId) {
  api::BindMinistryChatRequest request;
  request.chatId = chatId;
  return chatLinkOf(api_->bindMinistryChat(ministryId, std::move(request)), u"bindMinistryChat");
}

QCoro::Task<> MinistriesRepository::unbindChat(qint64 ministryId, qint64 ministryChatId) {
  return voidCall(api_->unbindMinistryChat(ministryId, ministryChatId));
}

QCoro::Task<> MinistriesRepository::deleteChat(qint64 ministryId, qint64 ministryChatId) {
  return voidCall(api_->deleteMinistryChat(ministryId, ministryChatId));
}

QCoro::Task<MinistryChatLink> MinistriesRepository::setDefaultChat(qint64 ministryId, qint64 ministryChatId) {
  return chatLinkOf(api_->setMinistryDefaultChat(ministryId, ministryChatId), u"setMinistryDefaultChat");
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
