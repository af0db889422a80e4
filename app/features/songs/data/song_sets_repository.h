// SongSetsRepository: the workspace's song sets — the local cache (tables song_sets and song_set_items) and
// the song set operations of the server.
//
//   auto sets = ref.watch(songSetsRepositoryProvider);
//   Subscription s = sets->watchSets().listen([](const QList<SongSet>& list) { … });   // the cache, newest first
//   co_await sets->refreshSets();                              // the server's list replaces the cache's
//   SongSetDetail detail = co_await sets->refreshSet(12);
//   co_await sets->reorderItems(12, {12, 10, 11});              // written at once, rolled back on a refusal
//
// Local first: reordering, removing and changing entries, changing a set and deleting it are written to the
// cache before the server is asked and restored exactly as read when the server refuses; creating a set and
// adding songs or breaks wait for the reply. "SONG_SET.NOT_FOUND" drops the set from the cache;
// "SONG_SET.ITEM_NOT_FOUND" drops the entry. The cache belongs to one workspace ("songSets:workspaceId"):
// every write that follows a server reply first checks that the session still works in the workspace the
// operation started in, so a reply for workspace A that arrives after a switch to B writes nothing and the
// operation fails with SongSetsWorkspaceChanged. Failures otherwise pass through unchanged (read them with
// song_api_error.h); a reply without a body fails with an Error naming the route. UI thread; the database
// work runs on its worker.
#pragma once

#include "app/features/songs/domain/song_set.h"

#include "foundation/async/error.h"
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
class SongSetsApi;
}  // namespace halvoren::api

namespace halvoren {

class KvDao;
class SongSetsDao;

// The session moved to another workspace while the operation waited for the server; nothing was written.
class SongSetsWorkspaceChanged : public Error {
 public:
  using Error::Error;
};

class SongSetsRepository {
 public:
  static constexpr int kMaxListPages = 100;
  inline static const QString kWorkspaceIdKey = QStringLiteral("songSets:workspaceId");

  // The session's active workspace id; none while signed out.
  using ActiveWorkspace = std::function<std::optional<QString>()>;

  SongSetsRepository(std::shared_ptr<api::SongSetsApi> api, std::shared_ptr<SongSetsDao> dao,
                     std::shared_ptr<KvDao> kv, std::shared_ptr<foundation::Clock> clock,
                     ActiveWorkspace activeWorkspace);

  // The user's own and the shared sets of the cache, newest first (service date, else creation time).
  foundation::Stream<QList<SongSet>> watchSets() const;
  // None while the cache has no such set. Follows the set row; entry writes alone emit nothing.
  foundation::Stream<std::optional<SongSetDetail>> watchDetail(qint64 setId) const;
  QCoro::Task<> ensureWorkspaceOwnership(QString workspaceId);

  QCoro::Task<> refreshSets();
  QCoro::Task<SongSetDetail> refreshSet(qint64 setId);
  QCoro::Task<SongSet> createSet(std::optional<foundation::DateTime> serviceDate, bool shared, QString title);
  QCoro::Task<SongSet> updateSet(qint64 setId, std::optional<foundation::DateTime> serviceDate,
                                 std::optional<bool> shared, QString title);
  QCoro::Task<> deleteSet(qint64 setId);
  QCoro::Task<SongSetDetail> addSongs(qint64 setId, QList<QString> slugs);
  QCoro::Task<SongSetDetail> addBreak(qint64 setId, QString caption);
  QCoro::Task<SongSetDetail> reorderItems(qint64 setId, QList<qint64> itemIds);
  QCoro::Task<> removeItem(qint64 setId, qint64 itemId);
  QCoro::Task<SongSetItem> setItemTitle(qint64 setId, qint64 itemId, QString caption);
  QCoro::Task<SongSetItem> setItemKey(qint64 setId, qint64 itemId, QString key);

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

// Keep-alive; over the shared HTTP client, the live database's song set and key-value tables and the session.
extern const foundation::Provider<std::shared_ptr<SongSetsRepository>> songSetsRepositoryProvider;

}  // namespace halvoren
