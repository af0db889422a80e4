// IdeaRepository: the signed-in user's own submissions over IdeaApi, mirrored in the local `ideas` table
// (each row the wire reply as JSON, the row's whole truth). Every failure of the HTTP client reaches the
// caller as the IdeaException of mapIdeaHttpFailure — except in sync, which lets a network failure through as
// the HTTP client's own exception so the sync coordinator can back off from an outage.
//
//   std::shared_ptr<IdeaRepository> ideas = ref.watch(ideaRepositoryProvider);
//   co_await ideas->sync();                                     // first page into the table
//   Subscription s = ideas->watch().listen(show);               // newest first
//   std::optional<Idea> created = co_await ideas->createIdea(title, text, api::CreateIdeaRequestTypeEnum::IDEA,
//                                                            {});
//
// Nothing here deletes a row: the session reset empties the table. A failed sync writes nothing. Each row
// written takes its own reading of the clock. Keeps only the open creation attempt. UI thread only; the
// table work runs on the database's worker.
#pragma once

#include "app/core/api/idempotency_attempts.h"
#include "app/core/storage/db/write_gate.h"
#include "app/features/ideas/domain/idea.h"
#include "app/features/ideas/domain/idea_pages.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"
#include "foundation/reactive/stream.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren::api {
class IdeaApi;
enum class CreateIdeaRequestTypeEnum : int;
}  // namespace halvoren::api

namespace halvoren {

class IdeasDao;
struct AppIdeasCompanion;

class IdeaRepository {
 public:
  IdeaRepository(std::shared_ptr<api::IdeaApi> api, std::shared_ptr<IdeasDao> dao,
                 std::shared_ptr<foundation::Clock> clock);

  // One page of 20; an empty page when the reply has no body.
  QCoro::Task<IdeaPage> listMyIdeas(std::optional<QString> cursor = std::nullopt);
  // The first page, written into the table in one batch; answers the page.
  QCoro::Task<IdeaPage> sync();
  // The whole table, newest first (created_at_ms, then id, both descending), on listen and after every write.
  // A row whose payload cannot be read makes that emission an error.
  foundation::Stream<QList<Idea>> watch() const;
  // `ticket` was taken before the ideas were asked for (ticket()): what is answered after a sign-out or a
  // switch is not cached.
  QCoro::Task<> upsertToCache(QList<Idea> ideas, WriteTicket ticket);
  QCoro::Task<> upsertOneToCache(Idea idea, WriteTicket ticket);
  WriteTicket ticket() const;
  // An empty id list sends no list. The table is not touched: the caller decides. None when the server
  // stored the idea but its reply could not be read: a success all the same, never sent again on its own.
  // The Idempotency-Key stays the same while the same idea is sent again after no reply came.
  QCoro::Task<std::optional<Idea>> createIdea(QString title, QString description,
                                              api::CreateIdeaRequestTypeEnum type,
                                              QList<qint64> mediaUploadIds);
  QCoro::Task<Idea> getIdea(qint64 ideaId);

  // The table row of one submission, stamped with `syncedAtMs`.
  static AppIdeasCompanion rowOf(const Idea& idea, qint64 syncedAtMs);
  // The submission a row's payload holds; throws when it is no readable reply.
  static Idea ideaOfPayload(const QString& payload);

 private:
  std::shared_ptr<api::IdeaApi> api_;
  std::shared_ptr<IdeasDao> dao_;
  std::shared_ptr<foundation::Clock> clock_;
  std::shared_ptr<IdempotencyAttempts> attempts_ = std::make_shared<IdempotencyAttempts>();
};

// Over the shared HTTP client and the live database's ideas table; rebuilt when either changes.
extern const foundation::Provider<std::shared_ptr<IdeaRepository>> ideaRepositoryProvider;

}  // namespace halvoren
