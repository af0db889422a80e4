#include "app/features/ideas/data/idea_repository.h"

#include "app/core/api/api_providers.h"
#include "app/core/api/api_reply_payload.h"
#include "app/core/errors/classify_error.h"
#include "app/core/errors/interceptor_failure.h"
#include "app/core/storage/db/daos/seen/ideas_dao.h"
#include "app/core/storage/db/daos/seen/seen_providers.h"
#include "app/features/ideas/data/idea_http_failure.h"

#include "foundation/async/clock.h"
#include "foundation/async/debug_print.h"
#include "foundation/di/clock_provider.h"
#include "foundation/http/http_exception.h"
#include "foundation/http/map_http_failure.h"
#include "foundation/json/json.h"
#include "halvoren_api/api/idea_api.h"
#include "halvoren_api/model/ideas_models.h"

#include <variant>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

template <typename Reply>
QCoro::Task<Reply> mappedIdea(QCoro::Task<Reply> call) {
  return foundation::mapHttpFailure(std::move(call),
                                    [](const foundation::HttpException& e) { return mapIdeaHttpFailure(e); });
}

QCoro::Task<IdeaPage> ideaPageOf(QCoro::Task<api::ApiReply<api::ListMyIdeasApiResponse>> call) {
  const auto reply = co_await mappedIdea(std::move(call));
  IdeaPage page;
  if (!reply.data) co_return page;
  page.items.reserve(reply.data->data.size());
  for (const api::IdeaResponse& item : reply.data->data) page.items.append(Idea::fromResponse(item));
  page.nextCursor = reply.data->pagination.cursor;
  page.hasMore = reply.data->pagination.hasMore;
  co_return page;
}

template <typename Envelope>
QCoro::Task<Idea> ideaOf(QCoro::Task<api::ApiReply<Envelope>> call, const char16_t* operation) {
  const auto reply = co_await mappedIdea(std::move(call));
  co_return Idea::fromResponse(payloadOf(reply, operation).data);
}

QList<AppIdeasCompanion> rowsOf(const QList<Idea>& ideas, const foundation::Clock& clock) {
  QList<AppIdeasCompanion> rows;
  rows.reserve(ideas.size());
  for (const Idea& idea : ideas) rows.append(IdeaRepository::rowOf(idea, clock.nowMs()));
  return rows;
}

QCoro::Task<IdeaPage> syncIdeas(std::shared_ptr<api::IdeaApi> api, std::shared_ptr<IdeasDao> dao,
                                std::shared_ptr<foundation::Clock> clock) {
  const WriteTicket ticket = dao->ticket();
  std::optional<IdeaException> refused;
  std::optional<IdeaPage> page;
  try {
    page = co_await ideaPageOf(api->listMyIdeas());
  } catch (const IdeaException& e) {
    refused = e;
  }
  if (refused) {
    // The coordinator backs off from an outage only when it sees the HTTP client's own failure.
    if (refused->cause() && std::holds_alternative<NetworkUiError>(classifyHttpError(*refused->cause())))
      throw *refused->cause();
    throw *refused;
  }
  if (!page->items.isEmpty()) co_await dao->upsertAll(rowsOf(page->items, *clock), ticket);
  co_return std::move(*page);
}

QCoro::Task<> upsertIdeas(std::shared_ptr<IdeasDao> dao, std::shared_ptr<foundation::Clock> clock,
                          QList<Idea> ideas, WriteTicket ticket) {
  if (ideas.isEmpty()) co_return;
  co_await dao->upsertAll(rowsOf(ideas, *clock), ticket);
}

}  // namespace

IdeaRepository::IdeaRepository(std::shared_ptr<api::IdeaApi> api, std::shared_ptr<IdeasDao> dao,
                               std::shared_ptr<foundation::Clock> clock)
    : api_(std::move(api)), dao_(std::move(dao)), clock_(std::move(clock)) {}

AppIdeasCompanion IdeaRepository::rowOf(const Idea& idea, qint64 syncedAtMs) {
  // Written out in full so that the key of an absent link is kept, as the server sends it.
  const foundation::Json payload = idea.toResponse().toJson();
  const qint64 createdAtMs = idea.createdAt.millisecondsSinceEpoch();
  return AppIdeasCompanion::insert(createdAtMs, QString::fromUtf8(foundation::dumpJson(payload)),
                                   {.id = idea.id, .syncedAtMs = syncedAtMs});
}

Idea IdeaRepository::ideaOfPayload(const QString& payload) {
  const foundation::Json json = foundation::parseJson(payload.toUtf8());
  if (!json.is_object()) throw Error(u"A cached idea is not a JSON object"_s);
  return Idea::fromResponse(api::IdeaResponse::fromJson(json));
}

QCoro::Task<IdeaPage> IdeaRepository::listMyIdeas(std::optional<QString> cursor) {
  return ideaPageOf(api_->listMyIdeas(std::move(cursor)));
}

QCoro::Task<IdeaPage> IdeaRepository::sync() { return syncIdeas(api_, dao_, clock_); }

foundation::Stream<QList<Idea>> IdeaRepository::watch() const {
  return dao_->watchAll().transform<QList<Idea>>([](auto& out, const QList<IdeaEntity>& rows) {
    QList<Idea> ideas;
    ideas.reserve(rows.size());
    try {
      for (const IdeaEntity& row : rows) ideas.append(ideaOfPayload(row.payload));
    } catch (...) {
      out.addError(std::current_exception());
      return;
    }
    out.add(std::move(ideas));
  });
}

QCoro::Task<> IdeaRepository::upsertToCache(QList<Idea> ideas, WriteTicket ticket) {
  return upsertIdeas(dao_, clock_, std::move(ideas), ticket);
}

QCoro::Task<> IdeaRepository::upsertOneToCache(Idea idea, WriteTicket ticket) {
  return upsertIdeas(dao_, clock_, {std::move(idea)}, ticket);
}

WriteTicket IdeaRepository::ticket() const { return dao_->ticket(); }

QCoro::Task<std::optional<Idea>> IdeaRepository::createIdea(QString title, QString description,
                                                            api::CreateIdeaRequestTypeEnum type,
                                                            QList<qint64> mediaUploadIds) {
  api::CreateIdeaRequest request;
  request.type = type;
  request.title = std::move(title);
  request.description = std::move(description);
  if (!mediaUploadIds.isEmpty()) request.mediaUploadIds = std::move(mediaUploadIds);
  foundation::Json content = request.toJson();
  std::optional<api::ApiReply<api::CreateIdeaApiResponse>> reply;
  std::optional<foundation::HttpException> failure;
  try {
    auto call = sendOnce(attempts_, u"idea"_s, std::move(content),
                         [api = api_, request = std::move(request)](const QString& key) {
                           return api->createIdea(key, request);
                         });
    reply = co_await std::move(call);
  } catch (const foundation::HttpException& e) {
    failure = e;
  }
  if (!failure) co_return Idea::fromResponse(payloadOf(*reply, u"createIdea").data);
  if (isUnreadableSuccessReply(*failure)) {
    // Stored by the server; only its record of the idea is unreadable, and the next sync brings it.
    foundation::debugPrint(u"[SubmitIdea] idea stored, its reply unreadable: "_s + failure->Error::message());
    co_return std::nullopt;
  }
  throw mapIdeaHttpFailure(*failure);
}

QCoro::Task<Idea> IdeaRepository::getIdea(qint64 ideaId) { return ideaOf(api_->getIdea(ideaId), u"getIdea"); }

const foundation::Provider<std::shared_ptr<IdeaRepository>> ideaRepositoryProvider =
    foundation::Provider<std::shared_ptr<IdeaRepository>>::autoDispose(
        u"ideaRepositoryProvider"_s, [](foundation::Ref& ref) {
          return std::make_shared<IdeaRepository>(
              std::make_shared<api::IdeaApi>(ref.watch(apiClientProvider)), ref.watch(ideasDaoProvider),
              ref.watch(foundation::clockProvider));
        });

}  // namespace halvoren
