#include "app/core/storage/media_cache/cache_index_journal.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSaveFile>

namespace halvoren {

namespace {

using foundation::DateTime;

const QString kRemoved = QStringLiteral("removed");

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

// None for an object that is no entry (no key, no positive id). Times are UTC instants to the millisecond.
std::optional<CacheEntry> fromJson(const QJsonObject& o) {
  CacheEntry e;
  e.id = o.value(QStringLiteral("id")).toInteger();
  e.url = o.value(QStringLiteral("url")).toString();
  e.key = o.value(QStringLiteral("key")).toString();
  e.relativePath = o.value(QStringLiteral("relativePath")).toString();
  e.validTill = DateTime::fromMillisecondsSinceEpoch(o.value(QStringLiteral("validTill")).toInteger(), true);
  if (o.contains(QStringLiteral("eTag"))) e.eTag = o.value(QStringLiteral("eTag")).toString();
  if (o.contains(QStringLiteral("length"))) e.length = o.value(QStringLiteral("length")).toInteger();
  if (o.contains(QStringLiteral("touched"))) {
    e.touched = DateTime::fromMillisecondsSinceEpoch(o.value(QStringLiteral("touched")).toInteger(), true);
  }
  if (e.key.isEmpty() || *e.id <= 0) return std::nullopt;
  return e;
}

// Applies one journal line; false when it is no record.
bool apply(QByteArrayView line, CacheIndexEntries& entries) {
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(line.toByteArray(), &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject()) return false;
  const QJsonObject o = doc.object();
  if (const QJsonValue removed = o.value(kRemoved); !removed.isUndefined()) {
    if (!removed.isArray()) return false;
    for (const QJsonValue& id : removed.toArray()) entries.remove(id.toInteger());
    return true;
  }
  std::optional<CacheEntry> entry = fromJson(o);
  if (!entry) return false;
  entries.put(std::move(*entry));
  return true;
}

}  // namespace

CacheIndexJournal::CacheIndexJournal(QString wholeFilePath) : wholeFilePath_(std::move(wholeFilePath)) {
  const QFileInfo whole(wholeFilePath_);
  journalPath_ = QDir(whole.path()).filePath(whole.completeBaseName() + QStringLiteral(".journal"));
}

QByteArray CacheIndexJournal::encode(const CacheIndexRecord& record) {
  QJsonObject o;
  if (record.put) {
    o = toJson(*record.put);
  } else {
    QJsonArray ids;
    for (qint64 id : record.removed) ids.append(id);
    o.insert(kRemoved, ids);
  }
  return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
}

CacheIndexJournalRead CacheIndexJournal::read() const {
  CacheIndexJournalRead out;
  QFile whole(wholeFilePath_);
  if (whole.open(QIODevice::ReadOnly)) {
    out.migrated = true;
    const QJsonDocument doc = QJsonDocument::fromJson(whole.readAll());
    for (const QJsonValue& v : doc.object().value(QStringLiteral("entries")).toArray()) {
      if (std::optional<CacheEntry> entry = fromJson(v.toObject())) out.entries.put(std::move(*entry));
    }
  }
  QFile journal(journalPath_);
  if (!journal.open(QIODevice::ReadOnly)) return out;
  const QByteArray bytes = journal.readAll();
  qsizetype start = 0;
  while (start < bytes.size()) {
    qsizetype end = bytes.indexOf('\n', start);
    if (end < 0) {
      // A write cut short: what it holds may still be a whole record, but the next append must not join it.
      out.unterminated = true;
      end = bytes.size();
    }
    const QByteArrayView line(bytes.constData() + start, end - start);
    if (!line.trimmed().isEmpty()) {
      if (apply(line, out.entries)) {
        ++out.records;
      } else {
        ++out.skippedLines;
      }
    }
    start = end + 1;
  }
  return out;
}

CacheIndexJournalRead CacheIndexJournal::open() const {
  CacheIndexJournalRead out = read();
  if (out.migrated || out.skippedLines > 0 || out.unterminated) {
    out.writable = rewrite(out.entries);
    if (out.writable) out.records = out.entries.size();
  }
  return out;
}

bool CacheIndexJournal::append(const QList<CacheIndexRecord>& records) const {
  if (records.isEmpty()) return true;
  QByteArray bytes;
  for (const CacheIndexRecord& record : records) bytes += encode(record);
  QDir().mkpath(QFileInfo(journalPath_).absolutePath());
  QFile file(journalPath_);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
    return false;
  const bool written = file.write(bytes) == bytes.size();
  file.close();
  return written && file.error() == QFileDevice::NoError;
}

bool CacheIndexJournal::compact() const { return rewrite(read().entries); }

bool CacheIndexJournal::rewrite(const CacheIndexEntries& entries) const {
  QByteArray bytes;
  entries.forEachOldestFirst([&](const CacheEntry& e) {
    bytes += encode(CacheIndexRecord{.put = e});
    return true;
  });
  QDir().mkpath(QFileInfo(journalPath_).absolutePath());
  QSaveFile file(journalPath_);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(bytes);
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  if (!file.commit()) return false;
  // Only once the journal holds them may the whole file's entries go with it.
  if (QFile::exists(wholeFilePath_)) QFile::remove(wholeFilePath_);
  return true;
}

}  // namespace halvoren
