// SongSetsDao: the workspace's song sets (service set lists) and their items, each kept as the server's JSON
// beside the columns that order them (tables "song_sets" and "song_set_items").
//
// The sets list is replaced whole with reconcileSets, a set's detail with replaceDetail; local edits write
// single rows first and the repository then rewrites the set row, which is what wakes watchSet.
//
//   SongSetsDao dao(*db);
//   co_await dao.reconcileSets(rows);                           // deletes sets (and their items) not listed
//   co_await dao.replaceDetail(set, items);                     // deletes the set's items not listed
//   Subscription s = dao.watchSets().listen([](const QList<SongSetEntity>& sets) { … });
//
// A set row whose canEdit is empty keeps the stored flag (null for a new set). Each operation has a `…Sync`
// form taking the worker's SqlConnection, for composing inside a caller's transaction. A small copyable value
// (the database by pointer); keeps no state and catches nothing. Awaitable forms on the UI thread; the
// database must outlive every call.
#pragma once

#include "app/core/storage/db/tables/app_song_set_items.h"
#include "app/core/storage/db/tables/app_song_sets.h"
#include "app/core/storage/db/write_gate.h"

#include "foundation/reactive/stream.h"

#include "foundation/async/task.h"
#include "foundation/sql/sql_connection.h"

#include <QtCore/QList>

#include <optional>

namespace halvoren {

class AppDatabase;

class SongSetsDao {
 public:
  explicit SongSetsDao(AppDatabase& database);

  // Every set, newest first (sort_ms descending, then id descending); emits only when the list changed.
  foundation::Stream<QList<SongSetEntity>> watchSets() const;
  foundation::Stream<std::optional<SongSetEntity>> watchSet(qint64 setId) const;
  QCoro::Task<std::optional<SongSetEntity>> getSet(qint64 setId) const;
  // By position, then id.
  QCoro::Task<QList<SongSetItemEntity>> getItems(qint64 setId) const;
  QCoro::Task<std::optional<SongSetItemEntity>> getItem(qint64 itemId) const;
  // The writes take the ticket their work took when it began and write nothing (false) once that session has
  // ended (AppDatabase::runFor): the rows an answer brings, and the rows put back after a refusal.
  QCoro::Task<bool> upsertSet(SongSetEntity set, WriteTicket ticket) const;
  QCoro::Task<bool> upsertItem(SongSetItemEntity item, WriteTicket ticket) const;
  QCoro::Task<bool> upsertItems(QList<SongSetItemEntity> items, WriteTicket ticket) const;
  QCoro::Task<> deleteItem(qint64 itemId) const;
  QCoro::Task<> deleteSet(qint64 setId) const;
  QCoro::Task<bool> reconcileSets(QList<SongSetEntity> sets, WriteTicket ticket) const;
  QCoro::Task<bool> replaceDetail(SongSetEntity set, QList<SongSetItemEntity> items,
                                  WriteTicket ticket) const;
  QCoro::Task<> clearAll() const;

  // The ticket of work beginning now.
  WriteTicket ticket() const;

  QList<SongSetEntity> setsSync(foundation::SqlConnection& c) const;
  std::optional<SongSetEntity> getSetSync(foundation::SqlConnection& c, qint64 setId) const;
  QList<SongSetItemEntity> getItemsSync(foundation::SqlConnection& c, qint64 setId) const;
  std::optional<SongSetItemEntity> getItemSync(foundation::SqlConnection& c, qint64 itemId) const;
  void upsertSetSync(foundation::SqlConnection& c, const SongSetEntity& set) const;
  void upsertItemSync(foundation::SqlConnection& c, const SongSetItemEntity& item) const;
  void upsertItemsSync(foundation::SqlConnection& c, const QList<SongSetItemEntity>& items) const;
  void deleteItemSync(foundation::SqlConnection& c, qint64 itemId) const;
  void deleteSetSync(foundation::SqlConnection& c, qint64 setId) const;
  void reconcileSetsSync(foundation::SqlConnection& c, const QList<SongSetEntity>& sets) const;
  void replaceDetailSync(foundation::SqlConnection& c, const SongSetEntity& set,
                         const QList<SongSetItemEntity>& items) const;
  void clearAllSync(foundation::SqlConnection& c) const;

 private:
  AppDatabase* database_;
};

}  // namespace halvoren
