#include "app/core/storage/media_cache/media_cache_dao.h"
#include "app/core/storage/db/app_database.h"

#include "foundation/sql/sql_connection.h"

namespace halvoren {

using foundation::SqlConnection;
using foundation::SqlExpr;
using foundation::SqlValue;

namespace {

// Newest first; SQLite sorts NULL lowest, so rows never touched come last.
const QString kNewestFirst = QStringLiteral("touched DESC");

}  // namespace

MediaCacheDao::MediaCacheDao(std::shared_ptr<AppDatabase> database) : db_(std::move(database)) {}

QCoro::Task<QList<MediaCacheObject>> MediaCacheDao::getAll() {
  auto db = db_;
  auto read = [table = &db->mediaCacheObjects()](SqlConnection& c) { return c.selectRows(*table); };
  co_return co_await db->run(read);
}

QCoro::Task<std::optional<MediaCacheObject>> MediaCacheDao::findByKey(QString key) {
  auto db = db_;
  auto read = [table = &db->mediaCacheObjects(), key](SqlConnection& c) -> std::optional<MediaCacheObject> {
    auto rows = c.selectRows(*table, SqlExpr(QStringLiteral("cache_key = ?"), {SqlValue(key)}), {}, 1);
    if (rows.isEmpty()) return std::nullopt;
    return rows.first();
  };
  co_return co_await db->run(read);
}

QCoro::Task<QList<MediaCacheObject>> MediaCacheDao::objectsOlderThan(qint64 ms) {
  auto db = db_;
  auto read = [table = &db->mediaCacheObjects(), ms](SqlConnection& c) {
    return c.selectRows(*table, SqlExpr(QStringLiteral("touched < ?"), {SqlValue(ms)}));
  };
  co_return co_await db->run(read);
}

QCoro::Task<QList<MediaCacheObject>> MediaCacheDao::objectsOverCapacity(int capacity) {
  auto db = db_;
  auto read = [table = &db->mediaCacheObjects(), capacity](SqlConnection& c) {
    QList<MediaCacheObject> rows;
    const auto result = c.select(QStringLiteral("SELECT * FROM media_cache_objects ORDER BY ") +
                                     kNewestFirst + QStringLiteral(" LIMIT -1 OFFSET ?"),
                                 {SqlValue(static_cast<qint64>(std::max(0, capacity)))});
    for (const auto& row : result) rows.append(table->readRow(row));
    return rows;
  };
  co_return co_await db->run(read);
}

QCoro::Task<qint64> MediaCacheDao::sumLength() {
  auto db = db_;
  auto read = [](SqlConnection& c) {
    return c.select(QStringLiteral("SELECT COALESCE(SUM(length), 0) FROM media_cache_objects"))
        .first()
        .at(0)
        .toInt64();
  };
  co_return co_await db->run(read);
}

QCoro::Task<QList<MediaCacheObject>> MediaCacheDao::objectsOverBytes(std::optional<qint64> maxBytes) {
  if (!maxBytes) co_return QList<MediaCacheObject>();
  auto db = db_;
  const qint64 limit = *maxBytes;
  // One read: the sum check and the walk see the same rows.
  auto read = [table = &db->mediaCacheObjects(), limit](SqlConnection& c) {
    QList<MediaCacheObject> over;
    const auto rows = c.selectRows(*table, {}, kNewestFirst);
    qint64 total = 0;
    for (const auto& row : rows) total += row.length.value_or(0);
    if (total <= limit) return over;
    qint64 running = 0;
    bool overflowed = false;
    for (const auto& row : rows) {
      running += row.length.value_or(0);
      if (!overflowed && running > limit) overflowed = true;
      if (overflowed) over.append(row);
    }
    return over;
  };
  co_return co_await db->run(read);
}

QCoro::Task<qint64> MediaCacheDao::insertObject(MediaCacheObjectsCompanion companion) {
  auto db = db_;
  auto write = [table = &db->mediaCacheObjects(), companion](SqlConnection& c) {
    return c.insert(*table, companion);
  };
  co_return co_await db->run(write);
}

QCoro::Task<qint64> MediaCacheDao::updateById(qint64 id, MediaCacheObjectsCompanion companion) {
  auto db = db_;
  auto write = [table = &db->mediaCacheObjects(), id, companion](SqlConnection& c) {
    return c.update(*table, companion, SqlExpr(QStringLiteral("id = ?"), {SqlValue(id)}));
  };
  co_return co_await db->run(write);
}

QCoro::Task<qint64> MediaCacheDao::deleteById(qint64 id) {
  auto db = db_;
  auto write = [table = &db->mediaCacheObjects(), id](SqlConnection& c) {
    return c.deleteWhere(*table, SqlExpr(QStringLiteral("id = ?"), {SqlValue(id)}));
  };
  co_return co_await db->run(write);
}

QCoro::Task<qint64> MediaCacheDao::deleteByIds(QList<qint64> ids) {
  if (ids.isEmpty()) co_return 0;
  auto db = db_;
  auto write = [table = &db->mediaCacheObjects(), ids](SqlConnection& c) {
    // Bound in chunks: SQLite limits the number of parameters of one statement.
    qint64 deleted = 0;
    c.transaction([&] {
      for (qsizetype start = 0; start < ids.size(); start += 500) {
        const auto chunk = ids.mid(start, 500);
        QStringList marks;
        QList<SqlValue> params;
        for (qint64 id : chunk) {
          marks.append(QStringLiteral("?"));
          params.append(SqlValue(id));
        }
        deleted += c.deleteWhere(
            *table,
            SqlExpr(QStringLiteral("id IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'), params));
      }
    });
    return deleted;
  };
  co_return co_await db->run(write);
}

}  // namespace halvoren
