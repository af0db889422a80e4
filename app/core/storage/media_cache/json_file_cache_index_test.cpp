// ctest-label: realtime (the index reads and writes its journal on a worker thread of its own)
#include "app/core/storage/media_cache/json_file_cache_index.h"

#include "foundation/async/fake_clock.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::testing::runAsync;
using Io = JsonFileCacheIndex::Io;

CacheEntry entryOf(const QString& key, std::optional<qint64> length = std::nullopt) {
  return CacheEntry{.id = std::nullopt,
                    .url = u"https://cdn.example.org/"_s + key,
                    .key = key,
                    .relativePath = key + u".bin"_s,
                    .validTill = foundation::DateTime::utc(2026, 2, 1),
                    .eTag = std::nullopt,
                    .length = length,
                    .touched = std::nullopt};
}

QStringList keysOf(const QList<CacheEntry>& entries) {
  QStringList keys;
  for (const CacheEntry& e : entries) keys.append(e.key);
  return keys;
}

QList<QByteArray> linesOf(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QList<QByteArray> lines = file.readAll().split('\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// The index as a cache builds it, on its worker and in step: each behaviour holds for both.
class JsonFileCacheIndexTest : public ::testing::TestWithParam<Io> {
 protected:
  QString wholeFilePath() const { return QDir(dir_.path()).filePath(u"tiles.index.json"_s); }
  QString journalPath() const { return QDir(dir_.path()).filePath(u"tiles.index.journal"_s); }

  // A new index over the same files, as after a restart.
  JsonFileCacheIndexTest() { reopen(); }

  std::shared_ptr<JsonFileCacheIndex> reopen() {
    index_.reset();
    index_ = std::make_shared<JsonFileCacheIndex>(wholeFilePath(), clock_, GetParam());
    return index_;
  }
  CacheEntry insert(const QString& key, std::optional<qint64> length = std::nullopt) {
    return runAsync([&] { return index_->insert(entryOf(key, length)); });
  }
  QList<CacheEntry> all() {
    return runAsync([&] { return index_->getAllObjects(); });
  }
  void flush() {
    runAsync([&] { return index_->flushed(); });
  }

  QTemporaryDir dir_;
  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<JsonFileCacheIndex> index_;
};

TEST_P(JsonFileCacheIndexTest, WritesFindReplaceAndRemoveEntries) {
  const CacheEntry a = insert(u"a"_s, 10);
  ASSERT_TRUE(a.id.has_value());
  EXPECT_EQ(a.touched, clock_->now());
  EXPECT_THROW(runAsync([&] { return index_->insert(a); }), CacheIndexArgumentError);
  EXPECT_THROW(runAsync([&] { return index_->update(entryOf(u"b"_s)); }), CacheIndexArgumentError);

  clock_->advance(1min);
  CacheEntry changed = a;
  changed.eTag = u"\"v2\""_s;
  EXPECT_EQ(runAsync([&] { return index_->update(changed); }), 1);
  const auto found = runAsync([&] { return index_->get(u"a"_s); });
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->eTag, changed.eTag);
  EXPECT_EQ(found->touched, clock_->now()) << "an update touches the entry";

  // A second insert of the same key replaces the first entry.
  const CacheEntry again = insert(u"a"_s, 20);
  EXPECT_NE(again.id, a.id);
  EXPECT_EQ(keysOf(all()), QStringList{u"a"_s});
  CacheEntry gone = a;
  EXPECT_EQ(runAsync([&] { return index_->update(gone); }), 0) << "the replaced entry's id is no more";

  const CacheEntry b = insert(u"b"_s);
  const QList<qint64> ids{*again.id, *b.id, 999};
  EXPECT_EQ(runAsync([&] { return index_->removeAll(ids); }), 2);
  EXPECT_EQ(runAsync([&] { return index_->remove(*b.id); }), 0);
  EXPECT_FALSE(runAsync([&] { return index_->get(u"a"_s); }).has_value());
  EXPECT_TRUE(all().isEmpty());
}

TEST_P(JsonFileCacheIndexTest, CleanupQueriesAnswerTheLeastRecentlyTouchedFirst) {
  for (const QString& key : {u"a"_s, u"b"_s, u"c"_s, u"d"_s}) {
    insert(key, 100);
    clock_->advance(1h);
  }
  // Stored again: b is now the most recently touched.
  const auto b = runAsync([&] { return index_->get(u"b"_s); });
  EXPECT_EQ(runAsync([&] { return index_->update(*b); }), 1);
  EXPECT_EQ(keysOf(all()), (QStringList{u"a"_s, u"c"_s, u"d"_s, u"b"_s}));

  EXPECT_EQ(keysOf(runAsync([&] { return index_->getObjectsOverCapacity(2); })),
            (QStringList{u"a"_s, u"c"_s}));
  EXPECT_TRUE(runAsync([&] { return index_->getObjectsOverCapacity(4); }).isEmpty());
  // Untouched for longer than 90 minutes: a (4 h) and c (2 h); d was touched an hour ago.
  EXPECT_EQ(keysOf(runAsync([&] { return index_->getOldObjects(90min); })), (QStringList{u"a"_s, u"c"_s}));

  const CacheEntriesOverBytes over = runAsync([&] { return index_->getObjectsOverBytes(250); });
  EXPECT_EQ(keysOf(over.entries), (QStringList{u"a"_s, u"c"_s}));
  EXPECT_EQ(over.keptBytes, 200);
  const CacheEntriesOverBytes within = runAsync([&] { return index_->getObjectsOverBytes(400); });
  EXPECT_TRUE(within.entries.isEmpty());
  EXPECT_EQ(within.keptBytes, 400);
}

TEST_P(JsonFileCacheIndexTest, ARestartFindsWhatWasWrittenEvenWhenNotFlushed) {
  const CacheEntry a = insert(u"a"_s, 1);
  clock_->advance(1s);
  const CacheEntry b = insert(u"b"_s, 2);
  clock_->advance(1s);
  const CacheEntry c = insert(u"c"_s, 3);
  EXPECT_EQ(runAsync([&] { return index_->remove(*b.id); }), 1);
  const QList<CacheEntry> before = all();

  reopen();  // the old index is destroyed with its last changes maybe not yet on disk
  EXPECT_EQ(all(), before);
  EXPECT_GT(*insert(u"d"_s).id, *c.id) << "ids are never given twice";
  EXPECT_EQ(QFileInfo(journalPath()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
            QFileDevice::Permissions{})
      << "the journal names signed URLs: the user's alone";
  EXPECT_EQ(keysOf(all()), (QStringList{u"a"_s, u"c"_s, u"d"_s}));
}

TEST_P(JsonFileCacheIndexTest, TakesOverTheWholeFileIndexOfAnOlderVersionOnce) {
  index_.reset();
  const QJsonObject old{{u"entries"_s, QJsonArray{
                                           QJsonObject{{u"id"_s, 4},
                                                       {u"url"_s, u"https://cdn/x"_s},
                                                       {u"key"_s, u"x"_s},
                                                       {u"relativePath"_s, u"x.png"_s},
                                                       {u"validTill"_s, qint64(1'800'000'000'000)},
                                                       {u"eTag"_s, u"\"e\""_s},
                                                       {u"length"_s, 77},
                                                       {u"touched"_s, qint64(1'700'000'000'000)}},
                                           QJsonObject{{u"id"_s, 9},
                                                       {u"url"_s, u"https://cdn/y"_s},
                                                       {u"key"_s, u"y"_s},
                                                       {u"relativePath"_s, u"y.png"_s},
                                                       {u"validTill"_s, qint64(1'800'000'000'000)}},
                                           QJsonObject{{u"id"_s, 0}, {u"key"_s, u"no id"_s}},
                                           QJsonObject{{u"id"_s, 5}, {u"key"_s, u""_s}},
                                       }}};
  writeFile(wholeFilePath(), QJsonDocument(old).toJson());

  reopen();
  const QList<CacheEntry> taken = all();
  ASSERT_EQ(keysOf(taken), (QStringList{u"y"_s, u"x"_s})) << "never touched first";
  EXPECT_EQ(taken[1].id, 4);
  EXPECT_EQ(taken[1].eTag, u"\"e\""_s);
  EXPECT_EQ(taken[1].length, 77);
  EXPECT_EQ(taken[1].touched, foundation::DateTime::fromMillisecondsSinceEpoch(1'700'000'000'000, true));
  EXPECT_EQ(taken[0].validTill, foundation::DateTime::fromMillisecondsSinceEpoch(1'800'000'000'000, true));
  EXPECT_GT(*insert(u"z"_s).id, 9);
  flush();
  EXPECT_FALSE(QFile::exists(wholeFilePath())) << "the older file goes once the journal holds its entries";

  reopen();
  EXPECT_EQ(keysOf(all()), (QStringList{u"y"_s, u"x"_s, u"z"_s}));
}

TEST_P(JsonFileCacheIndexTest, ADamagedJournalKeepsItsReadableRecordsAndTakesNewOnes) {
  index_.reset();
  const auto put = [](int id, const char* key) {
    return QByteArrayLiteral("{\"id\":") + QByteArray::number(id) + ",\"key\":\"" + key +
           "\",\"url\":\"u\",\"relativePath\":\"p\",\"validTill\":0,\"touched\":" + QByteArray::number(id) +
           "}\n";
  };
  writeFile(journalPath(), put(1, "a") + "\x01\xff not json at all\n" + put(2, "b") +
                               "{\"removed\":\"x\"}\n" + "[1,2]\n" + put(3, "c") + "{\"removed\":[1]}\n" +
                               "{\"id\":7,\"key\":\"cut");

  reopen();
  EXPECT_EQ(keysOf(all()), (QStringList{u"b"_s, u"c"_s}));
  insert(u"d"_s);
  flush();

  reopen();
  EXPECT_EQ(keysOf(all()), (QStringList{u"b"_s, u"c"_s, u"d"_s}))
      << "the record after a line cut short is a line of its own";

  // A journal that is nothing but noise starts an empty index that works.
  index_.reset();
  writeFile(journalPath(), QByteArray(4096, '\xAB'));
  reopen();
  EXPECT_TRUE(all().isEmpty());
  insert(u"e"_s);
  reopen();
  EXPECT_EQ(keysOf(all()), QStringList{u"e"_s});
}

TEST_P(JsonFileCacheIndexTest, TheJournalIsRewrittenWithTheLiveEntriesAsItGrows) {
  QList<CacheEntry> held;
  for (int i = 0; i < 5; ++i) held.append(insert(u"k"_s + QString::number(i), i));
  // Many more changes than entries: every one of them appends a record.
  for (int round = 0; round < 600; ++round) {
    for (CacheEntry& e : held) {
      e.eTag = QString::number(round);
      ASSERT_EQ(runAsync([&] { return index_->update(e); }), 1);
    }
  }
  const QList<CacheEntry> before = all();
  flush();
  EXPECT_LT(linesOf(journalPath()).size(), 1100) << "3,005 records for 5 entries: the journal was rewritten";

  reopen();
  EXPECT_EQ(all(), before);
}

INSTANTIATE_TEST_SUITE_P(Io, JsonFileCacheIndexTest, ::testing::Values(Io::worker, Io::inStep),
                         [](const ::testing::TestParamInfo<Io>& info) {
                           return info.param == Io::worker ? "OnItsWorker" : "InStep";
                         });

}  // namespace
}  // namespace halvoren
