// CacheIndexJournal: the file side of JsonFileCacheIndex — a cache's entries as a journal of JSON lines, one
// record a line, appended as the index changes and now and then rewritten with the live entries alone:
//
//   {"id":7,"url":"https://…","key":"map-tile:…","relativePath":"3f…a1.png","validTill":…,"length":912,"touched":…}
//   {"removed":[3,4]}
//
// A put replaces the entry of the same id and any other entry of the same key. The older form of the
// index, one JSON file holding every entry ({"entries":[…]}, the path the index is named by), is read
// before the journal and folded into it at the first open, then deleted. A line that is no record (a write
// cut short by a crash, a damaged disk) is skipped, and the journal is then rewritten at open so that the
// next append starts on a line of its own. Both files are private to the user (they name signed URLs).
//
//   CacheIndexJournal journal(base + u"/halvorenMapTiles.index.json"_s);  // the journal: …index.journal
//   CacheIndexJournalRead read = journal.open();
//   journal.append({CacheIndexRecord{.put = entry}});
//
// Blocking file I/O: call it on a worker, one call at a time. Failures are returned, never thrown.
#pragma once

#include "app/core/storage/media_cache/cache_index_entries.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

// One change: an entry put, or entries removed by id.
struct CacheIndexRecord {
  std::optional<CacheEntry> put;
  QList<qint64> removed;
};

// What an open found: the live entries and how many records the journal holds now.
struct CacheIndexJournalRead {
  CacheIndexEntries entries;
  qint64 records = 0;
  int skippedLines = 0;       // lines that were no record
  bool unterminated = false;  // the last line had no line end
  bool migrated = false;      // the older whole-file index was folded in
  bool writable = true;       // false when a rewrite the open needed failed
};

class CacheIndexJournal {
 public:
  explicit CacheIndexJournal(QString wholeFilePath);

  const QString& wholeFilePath() const { return wholeFilePath_; }
  const QString& journalPath() const { return journalPath_; }

  // Reads the older whole file (when there is one), then the journal on top; rewrites the journal when the
  // whole file was folded in or a line was skipped or cut short (the whole file is deleted once the rewrite is on disk).
  CacheIndexJournalRead open() const;
  // False when the records could not all be written.
  bool append(const QList<CacheIndexRecord>& records) const;
  // Rewrites the journal with the live entries alone; false when it could not.
  bool compact() const;

  static QByteArray encode(const CacheIndexRecord& record);

 private:
  CacheIndexJournalRead read() const;
  bool rewrite(const CacheIndexEntries& entries) const;

  QString wholeFilePath_;
  QString journalPath_;
};

}  // namespace halvoren
