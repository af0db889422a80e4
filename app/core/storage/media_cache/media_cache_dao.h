// MediaCacheDao: the queries of the media file cache's index table `media_cache_objects`.
//
//   MediaCacheDao dao(database);
//   auto row = co_await dao.findByKey(u"media:42:preview"_s);
//   auto over = co_await dao.objectsOverBytes(1073741824);     // least recently touched rows past the budget
//
// Stateless and asynchronous; catches nothing (a database failure reaches the caller). Statements run on
// the database's worker; the object is used on the UI thread.
#pragma once

#include "app/core/storage/db/tables/media_cache_objects.h"

#include "foundation/async/task.h"

#include <QtCore/QList>

#include <memory>
#include <optional>

namespace halvoren {

class AppDatabase;

class MediaCacheDao {
 public:
  explicit MediaCacheDao(std::shared_ptr<AppDatabase> database);

  QCoro::Task<QList<MediaCacheObject>> getAll();
  QCoro::Task<std::optional<MediaCacheObject>> findByKey(QString key);
  // Rows touched before `ms`; rows never touched do not match.
  QCoro::Task<QList<MediaCacheObject>> objectsOlderThan(qint64 ms);
  // Everything beyond the `capacity` most recently touched rows (never-touched rows count as oldest).
  QCoro::Task<QList<MediaCacheObject>> objectsOverCapacity(int capacity);
  QCoro::Task<qint64> sumLength();
  // From the first row, newest first, at which the running total of lengths passes `maxBytes`, every row on.
  QCoro::Task<QList<MediaCacheObject>> objectsOverBytes(std::optional<qint64> maxBytes);
  QCoro::Task<qint64> insertObject(MediaCacheObjectsCompanion companion);
  QCoro::Task<qint64> updateById(qint64 id, MediaCacheObjectsCompanion companion);
  QCoro::Task<qint64> deleteById(qint64 id);
  QCoro::Task<qint64> deleteByIds(QList<qint64> ids);

 private:
  std::shared_ptr<AppDatabase> db_;
};

}  // namespace halvoren
