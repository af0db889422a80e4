// MinistriesRepository: the one gateway of the ministries feature. It mirrors the workspace's ministries in
// the local table "ministries" (each row the server's ministry object as JSON), serves that table as a
// stream, and wraps every ministry, people and chat call so that a failed exchange reaches its caller as a
// MinistriesException.
//
//   std::shared_ptr<MinistriesRepository> repo = ref.watch(ministriesRepositoryProvider);
//   co_await repo->sync(workspaceId);                        // at most 5 pages of 100
//   Subscription s = repo->watch(workspaceId).listen(show);  // pinned first, then by name, then id
//   QList<MinistryMember> roster = co_await repo->listMembers(ministryId);
//
// The sync lets a network outage through unchanged (the retry loops back off from it) and maps every other
// HTTP failure, a reply that cannot be read included, so a broken reply never looks like being offline. Only a
// listing seen whole removes cached ministries it did not list: a sync that stops at the page cap keeps its
// cursor in the key-value table ("ministries:listing:" and the workspace id) and the next sync goes on from
// there, until one reaches the end and removes the ministries none of those passes listed
// (capped_listing.h); a sync that loses its cursor only adds and updates. Nothing is written when a page
// fails, nor once the session or its workspace changed during the sync (the pages name no workspace). The repository
// never writes a changed ministry itself: callers invalidate the list, whose rebuild syncs again. Every other
// operation maps an HTTP failure; other errors pass unchanged; an operation that answers one record fails
// with a plain Error when the reply has no body. A new ministry or chat carries the Idempotency-Key of its
// attempt (IdempotencyAttempts, the shared book of idempotencyAttemptsProvider); nothing else is kept between
// calls. UI thread; the database work runs on its worker.
#pragma once

#include "app/core/teams/data/team_roster_repository.h"
#include "app/features/ministries/domain/ministry.h"
#include "app/features/ministries/domain/ministry_chat_link.h"
#include "app/features/ministries/domain/ministry_people.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"
#include "foundation/reactive/stream.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren::api {
class MinistryCoreApi;
struct CreateMinistryRequest;
struct UpdateMinistryRequest;
struct MinistryResponse;
}  // namespace halvoren::api

namespace halvoren {

class KvDao;
class MinistriesDao;
struct AppMinistriesCompanion;

// The records of a ministry's roster; its calls are defined with the repository.
struct MinistryRoster {
  using Api = api::MinistryCoreApi;
  using Member = MinistryMember;
  using Responsible = MinistryResponsible;
  using ChatLink = MinistryChatLink;
  struct Calls;
};

extern template class TeamRosterRepository<MinistryRoster, MinistriesDao>;
extern template class TeamChatLinksRepository<MinistryRoster, MinistriesDao>;

// The roster's calls (listMembers, listResponsibles, addMembers, removeMember, addLeader, removeLeader) are
// TeamRosterRepository's; the linked chats' (listChats, bindChat, unbindChat, deleteChat, setDefaultChat)
// TeamChatLinksRepository's.
class MinistriesRepository : public TeamChatLinksRepository<MinistryRoster, MinistriesDao> {
 public:
  static constexpr int kMaxSyncPages = 5;
  static constexpr int kSyncPageSize = 100;

  // (api, dao, kv, clock, session, attempts = none)
  using TeamChatLinksRepository::TeamChatLinksRepository;

  // ---- the mirrored ministries of a workspace ----
  QCoro::Task<> sync(QString workspaceId);
  // The cached ministries, pinned first, then by lower-cased name, then by id; again after every change. A
  // row that is not a readable ministry makes the stream deliver that error in place of the list.
  foundation::Stream<QList<Ministry>> watch(QString workspaceId) const;
  // The cached ministry with that id, without asking the server; nothing when the table has none.
  QCoro::Task<std::optional<Ministry>> getCached(QString workspaceId, qint64 ministryId) const;

  // ---- one ministry ----
  QCoro::Task<Ministry> getMinistry(qint64 ministryId);
  QCoro::Task<Ministry> createMinistry(api::CreateMinistryRequest request);
  QCoro::Task<Ministry> updateMinistry(qint64 ministryId, api::UpdateMinistryRequest request);
  QCoro::Task<Ministry> setMinistryParent(qint64 ministryId, qint64 parentId);
  QCoro::Task<Ministry> detachMinistryParent(qint64 ministryId);
  QCoro::Task<> archiveMinistry(qint64 ministryId);
  QCoro::Task<> pinMinistry(qint64 ministryId);
  QCoro::Task<> unpinMinistry(qint64 ministryId);

  // ---- people, beyond the roster's ----
  QCoro::Task<> assignResponsible(qint64 ministryId, qint64 userId);
  QCoro::Task<> removeResponsible(qint64 ministryId, qint64 userId);

  // ---- chats (a link's `id` addresses it) ----
  QCoro::Task<MinistryChatLink> createChat(qint64 ministryId, std::optional<bool> includeSelf,
                                           QList<qint64> participantUserIds, QString title);

  // The table row of one ministry reply, stamped with `syncedAtMs`.
  static AppMinistriesCompanion rowOf(const QString& workspaceId, const api::MinistryResponse& reply,
                                      qint64 syncedAtMs);
};

// Over the shared HTTP client and the live database's ministries table; rebuilt when either changes.
extern const foundation::Provider<std::shared_ptr<MinistriesRepository>> ministriesRepositoryProvider;

}  // namespace halvoren
