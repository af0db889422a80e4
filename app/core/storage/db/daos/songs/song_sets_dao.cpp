#include "app/core/storage/db/daos/songs/song_sets_dao.h"
#include "app/core/storage/db/app_database.h"

#include "foundation/sql/sql_list_param.h"

namespace halvoren {

using namespace Qt::StringLiterals;
using foundation::SqlConnection;
using foundation::SqlExpr;

namespace {

const QString kSets = u"song_sets"_s;

template <typename Row>
std::optional<Row> firstOf(const QList<Row>& rows) {
  if (rows.isEmpty()) return std::nullopt;
  return rows.first();
}

}  // namespace

SongSetsDao::SongSetsDao(AppDatabase& database) : database_(&database) {}

// ---- statements ----

QList<SongSetEntity> SongSetsDao::setsSync(SqlConnection& c) const {
  return c.selectRows(database_->appSongSets(), {}, u"sort_ms DESC, id DESC"_s);
}

std::optional<SongSetEntity> SongSetsDao::getSetSync(SqlConnection& c, qint64 setId) const {
  return firstOf(c.selectRows(database_->appSongSets(), SqlExpr(u"id = ?"_s, {setId}), {}, 1));
}

QList<SongSetItemEntity> SongSetsDao::getItemsSync(SqlConnection& c, qint64 setId) const {
  return c.selectRows(database_->appSongSetItems(), SqlExpr(u"set_id = ?"_s, {setId}),
                      u"position ASC, id ASC"_s);
}

std::optional<SongSetItemEntity> SongSetsDao::getItemSync(SqlConnection& c, qint64 itemId) const {
  return firstOf(c.selectRows(database_->appSongSetItems(), SqlExpr(u"id = ?"_s, {itemId}), {}, 1));
}

void SongSetsDao::upsertSetSync(SqlConnection& c, const SongSetEntity& set) const {
  c.upsert(database_->appSongSets(),
           set.toCompanion());  // an empty canEdit stays absent: the stored flag stays
}

void SongSetsDao::upsertItemSync(SqlConnection& c, const SongSetItemEntity& item) const {
  c.upsert(database_->appSongSetItems(), item.toCompanion());
}

void SongSetsDao::upsertItemsSync(SqlConnection& c, const QList<SongSetItemEntity>& items) const {
  if (items.isEmpty()) return;
  c.transaction([&] {
    for (const auto& item : items) upsertItemSync(c, item);
  });
}

void SongSetsDao::deleteItemSync(SqlConnection& c, qint64 itemId) const {
  c.deleteWhere(database_->appSongSetItems(), SqlExpr(u"id = ?"_s, {itemId}));
}

void SongSetsDao::deleteSetSync(SqlConnection& c, qint64 setId) const {
  c.transaction([&] {
    c.deleteWhere(database_->appSongSetItems(), SqlExpr(u"set_id = ?"_s, {setId}));
    c.deleteWhere(database_->appSongSets(), SqlExpr(u"id = ?"_s, {setId}));
  });
}

void SongSetsDao::reconcileSetsSync(SqlConnection& c, const QList<SongSetEntity>& sets) const {
  c.transaction([&] {
    QList<qint64> ids;
    ids.reserve(sets.size());
    for (const auto& set : sets) ids.append(set.id);
    for (const auto& set : sets) upsertSetSync(c, set);
    SqlExpr staleSets;
    SqlExpr staleItems;
    if (!sets.isEmpty()) {
      const auto listed = foundation::listParam(ids);
      staleSets = SqlExpr(u"id NOT IN (SELECT value FROM json_each(?))"_s, {listed});
      staleItems = SqlExpr(u"set_id NOT IN (SELECT value FROM json_each(?))"_s, {listed});
    }
    c.deleteWhere(database_->appSongSets(), staleSets);
    c.deleteWhere(database_->appSongSetItems(), staleItems);
  });
}

void SongSetsDao::replaceDetailSync(SqlConnection& c, const SongSetEntity& set,
                                    const QList<SongSetItemEntity>& items) const {
  c.transaction([&] {
    upsertSetSync(c, set);
    SqlExpr stale(u"set_id = ?"_s, {set.id});
    if (!items.isEmpty()) {
      QList<qint64> ids;
      ids.reserve(items.size());
      for (const auto& item : items) ids.append(item.id);
      stale = stale && SqlExpr(u"id NOT IN (SELECT value FROM json_each(?))"_s, {foundation::listParam(ids)});
    }
    c.deleteWhere(database_->appSongSetItems(), stale);
    for (const auto& item : items) upsertItemSync(c, item);
  });
}

void SongSetsDao::clearAllSync(SqlConnection& c) const {
  c.transaction([&] {
    c.deleteWhere(database_->appSongSetItems());
    c.deleteWhere(database_->appSongSets());
  });
}

// ---- awaitable forms: each job holds a copy of this value, never a pointer to it ----

foundation::Stream<QList<SongSetEntity>> SongSetsDao::watchSets() const {
  auto query = [dao = *this](SqlConnection& c) { return dao.setsSync(c); };
  return database_->watch({kSets}, query).distinct();
}

foundation::Stream<std::optional<SongSetEntity>> SongSetsDao::watchSet(qint64 setId) const {
  auto query = [dao = *this, setId](SqlConnection& c) { return dao.getSetSync(c, setId); };
  return database_->watch({kSets}, query).distinct();
}

QCoro::Task<std::optional<SongSetEntity>> SongSetsDao::getSet(qint64 setId) const {
  auto job = [dao = *this, setId](SqlConnection& c) { return dao.getSetSync(c, setId); };
  co_return co_await database_->run(job);
}

QCoro::Task<QList<SongSetItemEntity>> SongSetsDao::getItems(qint64 setId) const {
  auto job = [dao = *this, setId](SqlConnection& c) { return dao.getItemsSync(c, setId); };
  co_return co_await database_->run(job);
}

QCoro::Task<std::optional<SongSetItemEntity>> SongSetsDao::getItem(qint64 itemId) const {
  auto job = [dao = *this, itemId](SqlConnection& c) { return dao.getItemSync(c, itemId); };
  co_return co_await database_->run(job);
}

QCoro::Task<bool> SongSetsDao::upsertSet(SongSetEntity set, WriteTicket ticket) const {
  auto job = [dao = *this, set = std::move(set)](SqlConnection& c) { dao.upsertSetSync(c, set); };
  co_return co_await database_->runFor(ticket, job);
}

QCoro::Task<bool> SongSetsDao::upsertItem(SongSetItemEntity item, WriteTicket ticket) const {
  auto job = [dao = *this, item = std::move(item)](SqlConnection& c) { dao.upsertItemSync(c, item); };
  co_return co_await database_->runFor(ticket, job);
}

QCoro::Task<bool> SongSetsDao::upsertItems(QList<SongSetItemEntity> items, WriteTicket ticket) const {
  if (items.isEmpty()) co_return ticket.holds();
  auto job = [dao = *this, items = std::move(items)](SqlConnection& c) { dao.upsertItemsSync(c, items); };
  co_return co_await database_->runFor(ticket, job);
}

QCoro::Task<> SongSetsDao::deleteItem(qint64 itemId) const {
  auto job = [dao = *this, itemId](SqlConnection& c) { dao.deleteItemSync(c, itemId); };
  co_await database_->run(job);
}

QCoro::Task<> SongSetsDao::deleteSet(qint64 setId) const {
  auto job = [dao = *this, setId](SqlConnection& c) { dao.deleteSetSync(c, setId); };
  co_await database_->run(job);
}

QCoro::Task<bool> SongSetsDao::reconcileSets(QList<SongSetEntity> sets, WriteTicket ticket) const {
  auto job = [dao = *this, sets = std::move(sets)](SqlConnection& c) { dao.reconcileSetsSync(c, sets); };
  co_return co_await database_->runFor(ticket, job);
}

QCoro::Task<bool> SongSetsDao::replaceDetail(SongSetEntity set, QList<SongSetItemEntity> items,
                                             WriteTicket ticket) const {
  auto job = [dao = *this, set = std::move(set), items = std::move(items)](SqlConnection& c) {
    dao.replaceDetailSync(c, set, items);
  };
  co_return co_await database_->runFor(ticket, job);
}

WriteTicket SongSetsDao::ticket() const { return database_->writeGate().ticket(); }

QCoro::Task<> SongSetsDao::clearAll() const {
  auto job = [dao = *this](SqlConnection& c) { dao.clearAllSync(c); };
  co_await database_->run(job);
}

}  // namespace halvoren
