#include "app/core/storage/media_cache/json_file_cache_index.h"

#include "foundation/async/clock.h"
#include "foundation/async/debug_print.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSaveFile>

#include <algorithm>

namespace halvoren {

namespace {

using foundation::DateTime;

QJsonObject toJson(const CacheEntry& e) {
  QJsonObject o;
  o.insert(QStringLiteral("id"), e.id.value_or(0));
  o.insert(QStringLiteral("url"), e.url);
  o.insert(QStringLiteral("key"), e.key);
  o.insert(QStringLiteral("relativePath"), e.relativePath);
  o.insert(QStringLiteral("validTill"), e.validTill.millisecondsSinceEpoch());
  if (e.eTag) o.insert(QStringLiteral("eTag"), *e.eTag);
  if (e.length) o.insert(QStringLiteral("length"), *e.length);
  if (e.touched) o.insert(QStringLiteral("touched"), e.touched->millisecondsSinceEpoch());
  return o;
}

CacheEntry fromJson(const QJsonObject& o) {
  CacheEntry e;
  e.id = o.value(QStringLiteral("id")).toInteger();
  e.url = o.value(QStringLiteral("url")).toString();
  e.key = o.value(QStringLiteral("key")).toString();
  e.relativePath = o.value(QStringLiteral("relativePath")).toString();
  e.validTill = DateTime::fromMillisecondsSinceEpoch(o.value(QStringLiteral("validTill")).toInteger());
  if (o.contains(QStringLiteral("eTag"))) e.eTag = o.value(QStringLiteral("eTag")).toString();
  if (o.contains(QStringLiteral("length"))) e.length = o.value(QStringLiteral("length")).toInteger();
  if (o.contains(QStringLiteral("touched"))) {
    e.touched = DateTime::fromMillisecondsSinceEpoch(o.value(QStringLiteral("touched")).toInteger());
  }
  return e;
}

qint64 touchedMs(const CacheEntry& e) { return e.touched ? e.touched->millisecondsSinceEpoch() : -1; }

}  // namespace

JsonFileCacheIndex::JsonFileCacheIndex(QString filePath, std::shared_ptr<foundation::Clock> clock)
    : filePath_(std::move(filePath)), clock_(std::move(clock)) {}

void JsonFileCacheIndex::load() {
  if (loaded_) return;
  loaded_ = true;
  QFile file(filePath_);
  if (!file.open(QIODevice::ReadOnly)) return;
  const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
  for (const QJsonValue& v : doc.object().value(QStringLiteral("entries")).toArray()) {
    CacheEntry e = fromJson(v.toObject());
    if (e.key.isEmpty() || !e.id || *e.id <= 0) continue;
    nextId_ = std::max(nextId_, *e.id + 1);
    entries_.append(std::move(e));
  }
}

void JsonFileCacheIndex::save() const {
  QJsonArray list;
  for (const CacheEntry& e : entries_) list.append(toJson(e));
  QDir().mkpath(QFileInfo(filePath_).absolutePath());
  QSaveFile file(filePath_);
  if (!file.open(QIODevice::WriteOnly)) {
    foundation::debugPrint(QStringLiteral("[MediaCache] cannot write the index ") + filePath_);
    return;
  }
  file.write(QJsonDocument(QJsonObject{{QStringLiteral("entries"), list}}).toJson(QJsonDocument::Compact));
  // The index names signed URLs: nobody but the user reads it.
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  if (!file.commit())
    foundation::debugPrint(QStringLiteral("[MediaCache] cannot write the index ") + filePath_);
}

QCoro::Task<bool> JsonFileCacheIndex::open() {
  load();
  co_return true;
}

QCoro::Task<std::optional<CacheEntry>> JsonFileCacheIndex::get(QString key) {
  load();
  for (const CacheEntry& e : entries_) {
    if (e.key == key) co_return e;
  }
  co_return std::nullopt;
}

CacheEntry JsonFileCacheIndex::insertNow(CacheEntry entry) {
  if (entry.id)
    throw CacheIndexArgumentError(QStringLiteral("Inserted objects shouldn't have an existing id."));
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [&](const CacheEntry& e) { return e.key == entry.key; }),
                 entries_.end());
  entry.id = nextId_++;
  entry.touched = clock_->now();
  entries_.append(entry);
  save();
  return entry;
}

int JsonFileCacheIndex::updateNow(const CacheEntry& entry) {
  if (!entry.id) throw CacheIndexArgumentError(QStringLiteral("Updated objects should have an existing id."));
  for (CacheEntry& e : entries_) {
    if (e.id == entry.id) {
      e = entry;
      e.touched = clock_->now();
      save();
      return 1;
    }
  }
  return 0;
}

QCoro::Task<CacheEntry> JsonFileCacheIndex::insert(CacheEntry entry) {
  load();
  co_return insertNow(std::move(entry));
}

QCoro::Task<int> JsonFileCacheIndex::update(CacheEntry entry) {
  load();
  co_return updateNow(entry);
}

QCoro::Task<CacheEntry> JsonFileCacheIndex::updateOrInsert(CacheEntry entry) {
  load();
  if (!entry.id) co_return insertNow(std::move(entry));
  updateNow(entry);
  entry.touched = clock_->now();
  co_return entry;
}

QCoro::Task<QList<CacheEntry>> JsonFileCacheIndex::getAllObjects() {
  load();
  co_return QList<CacheEntry>(entries_);
}

QCoro::Task<QList<CacheEntry>> JsonFileCacheIndex::getObjectsOverCapacity(int capacity) {
  load();
  QList<CacheEntry> sorted = entries_;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const CacheEntry& a, const CacheEntry& b) { return touchedMs(a) > touchedMs(b); });
  if (capacity < 0) capacity = 0;
  co_return sorted.size() > capacity ? sorted.mid(capacity) : QList<CacheEntry>();
}

QCoro::Task<QList<CacheEntry>> JsonFileCacheIndex::getOldObjects(std::chrono::seconds maxAge) {
  load();
  const qint64 cutoff =
      clock_->nowMs() - std::chrono::duration_cast<std::chrono::milliseconds>(maxAge).count();
  QList<CacheEntry> old;
  for (const CacheEntry& e : entries_) {
    if (e.touched && e.touched->millisecondsSinceEpoch() < cutoff) old.append(e);
  }
  co_return old;
}

QCoro::Task<int> JsonFileCacheIndex::remove(qint64 id) {
  QList<qint64> ids;
  ids.append(id);
  co_return co_await removeAll(ids);
}

QCoro::Task<int> JsonFileCacheIndex::removeAll(QList<qint64> ids) {
  load();
  if (ids.isEmpty()) co_return 0;
  const auto before = entries_.size();
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [&](const CacheEntry& e) { return e.id && ids.contains(*e.id); }),
                 entries_.end());
  const int removed = static_cast<int>(before - entries_.size());
  if (removed > 0) save();
  co_return removed;
}

}  // namespace halvoren
