// Song sets from the cache and the server: the tolerant reading of a cached payload (numbers from strings,
// trimmed texts, the defaults, the one required id), the payload's fixed key order, the rows' sort time, and
// what each server model fills.
#include "app/features/songs/data/song_set_mapping.h"

#include "halvoren_api/model/song_sets_models.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::DateTime;
using foundation::Json;
using namespace Qt::StringLiterals;

TEST(SongSetMappingTest, ACachedSetPayloadIsReadTolerantly) {
  struct Case {
    const char* name;
    Json payload;
    qint64 id;
    QString title;
    bool mine;
    QString visibility;
    int itemCount;
  };
  const QList<Case> cases{
      {"an id as text, a padded title, mine as text",
       {{"id", "12"}, {"title", "  Sunday  "}, {"mine", "true"}},
       12,
       u"Sunday"_s,
       false,
       u"PERSONAL"_s,
       0},
      {"a fractional id and count are cut towards zero",
       {{"id", 7.9}, {"itemCount", 3.7}, {"mine", true}},
       7,
       u""_s,
       true,
       u"PERSONAL"_s,
       3},
      {"a count as text, the visibility kept",
       {{"id", 3}, {"itemCount", "4"}, {"visibility", "WORKSPACE"}},
       3,
       u""_s,
       false,
       u"WORKSPACE"_s,
       4},
      {"a title that is not text is empty",
       {{"id", 5}, {"title", 5}, {"itemCount", true}},
       5,
       u""_s,
       false,
       u"PERSONAL"_s,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SongSet set = songSetFromJson(c.payload);
    EXPECT_EQ(set.id, c.id);
    EXPECT_EQ(set.title, c.title);
    EXPECT_EQ(set.mine, c.mine);
    EXPECT_EQ(set.visibility, c.visibility);
    EXPECT_EQ(set.itemCount, c.itemCount);
    EXPECT_EQ(set.createdAt, DateTime()) << "the epoch in UTC";
    EXPECT_EQ(set.updatedAt, DateTime());
    EXPECT_EQ(set.canEdit, std::nullopt) << "never read from the payload";
  }
}

TEST(SongSetMappingTest, APayloadWithoutAReadableIdFails) {
  for (const Json& payload :
       {Json{{"title", "x"}}, Json{{"id", "twelve"}}, Json{{"id", nullptr}}, Json::array()}) {
    EXPECT_ANY_THROW(songSetFromJson(payload)) << payload.dump();
    EXPECT_ANY_THROW(songSetItemFromJson(payload)) << payload.dump();
  }
}

TEST(SongSetMappingTest, ACachedEntryPayloadIsReadTolerantly) {
  struct Case {
    const char* name;
    Json payload;
    QString type;
    bool available;
    bool isSong, isBreak;
  };
  const QList<Case> cases{
      {"no available: available", {{"id", 1}}, u"SONG"_s, true, true, false},
      {"available as text: available", {{"id", 1}, {"available", "false"}}, u"SONG"_s, true, true, false},
      {"available false", {{"id", 1}, {"available", false}}, u"SONG"_s, false, true, false},
      {"a blank type is a song", {{"id", 1}, {"type", "  "}}, u"SONG"_s, true, true, false},
      {"a break", {{"id", 1}, {"type", "BREAK"}}, u"BREAK"_s, true, false, true},
      {"an unknown kind stays", {{"id", 1}, {"type", "VIDEO"}}, u"VIDEO"_s, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SongSetItem item = songSetItemFromJson(c.payload);
    EXPECT_EQ(item.type, c.type);
    EXPECT_EQ(item.available, c.available);
    EXPECT_EQ(item.isSong(), c.isSong);
    EXPECT_EQ(item.isBreak(), c.isBreak);
    EXPECT_EQ(item.isUnknown(), !c.isSong && !c.isBreak);
    EXPECT_EQ(item.position, 0);
    EXPECT_EQ(item.hasChords, std::nullopt);
  }
}

SongSet fullSet() {
  SongSet set;
  set.id = 12;
  set.title = u"Easter"_s;
  set.description = u"Morning"_s;
  set.serviceDate = DateTime::utc(2026, 5, 12);
  set.visibility = u"WORKSPACE"_s;
  set.itemCount = 3;
  set.mine = true;
  set.createdBy = 4;
  set.authorName = u"Anna Ivanova"_s;
  set.canEdit = true;
  set.createdAt = DateTime::utc(2026, 4, 1, 9, 30);
  set.updatedAt = DateTime::utc(2026, 4, 2, 10, 0, 0, 250);
  return set;
}

TEST(SongSetMappingTest, TheSetPayloadHasEveryKeyInItsOrderAndReadsBackToTheSameSet) {
  const Json json = songSetToJson(fullSet());
  std::vector<std::string> keys;
  for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys,
            (std::vector<std::string>{"id", "title", "description", "serviceDate", "visibility", "itemCount",
                                      "mine", "createdBy", "authorName", "createdAt", "updatedAt"}));
  EXPECT_EQ(json.at("updatedAt"), "2026-04-02T10:00:00.250Z");
  SongSet back = songSetFromJson(json);
  back.canEdit = true;
  EXPECT_EQ(back, fullSet());

  SongSet bare;
  bare.id = 1;
  const Json bareJson = songSetToJson(bare);
  EXPECT_TRUE(bareJson.at("description").is_null());
  EXPECT_TRUE(bareJson.at("serviceDate").is_null());
  EXPECT_TRUE(bareJson.at("createdBy").is_null());
  EXPECT_EQ(songSetFromJson(bareJson), bare);
}

TEST(SongSetMappingTest, TheEntryPayloadHasEveryKeyInItsOrderAndReadsBackToTheSameEntry) {
  SongSetItem item;
  item.id = 10;
  item.position = 2;
  item.type = u"SONG"_s;
  item.available = false;
  item.songSlug = u"amazing-grace"_s;
  item.songTitle = u"Amazing Grace"_s;
  item.arrangementId = 77;
  item.arrangementKey = u"G"_s;
  item.songKey = u"A"_s;
  item.hasChords = false;
  const Json json = songSetItemToJson(item);
  std::vector<std::string> keys;
  for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "position", "available", "type", "title", "songSlug",
                                            "songTitle", "songAuthors", "arrangementId", "arrangementKey",
                                            "songKey", "hasChords", "note"}));
  EXPECT_TRUE(json.at("title").is_null());
  EXPECT_EQ(songSetItemFromJson(json), item);
}

TEST(SongSetMappingTest, ARowSortsByTheServiceDateElseTheCreationTimeAndKeepsAnUnknownFlagOut) {
  SongSet dated = fullSet();
  const SongSetEntity row = songSetRow(dated, 5000);
  EXPECT_EQ(row.sortMs, DateTime::utc(2026, 5, 12).millisecondsSinceEpoch());
  EXPECT_EQ(row.syncedAtMs, 5000);
  EXPECT_EQ(row.canEdit, true);
  EXPECT_EQ(songSetFromEntity(row), dated);

  SongSet undated = fullSet();
  undated.serviceDate.reset();
  undated.canEdit.reset();
  const SongSetEntity undatedRow = songSetRow(undated, 5000);
  EXPECT_EQ(undatedRow.sortMs, DateTime::utc(2026, 4, 1, 9, 30).millisecondsSinceEpoch());
  EXPECT_EQ(undatedRow.canEdit, std::nullopt);
  EXPECT_TRUE(undatedRow.toCompanion().canEdit.isAbsent()) << "an upsert keeps the stored flag";

  SongSetEntity flagged = undatedRow;
  flagged.canEdit = false;
  EXPECT_EQ(songSetFromEntity(flagged).canEdit, false) << "the column wins";
}

TEST(SongSetMappingTest, TheServerModelsFillTheirFields) {
  api::SongSetItemResponse wire;
  wire.id = 5;
  wire.position = 3;
  wire.type = u"  "_s;
  wire.title = u"  "_s;
  wire.available = false;
  wire.songSlug = u" grace "_s;
  wire.songKey = u" D "_s;
  wire.hasChords = true;
  const SongSetItem item = songSetItemFromWire(wire);
  EXPECT_EQ(item.type, u"SONG"_s);
  EXPECT_EQ(item.title, std::nullopt);
  EXPECT_EQ(item.songSlug, u"grace"_s);
  EXPECT_EQ(item.songKey, u"D"_s);
  EXPECT_FALSE(item.available);
  EXPECT_EQ(item.hasChords, true);

  api::SongSetDetailResponse detail;
  detail.id = 12;
  detail.title = u"Easter"_s;
  detail.description = u"   "_s;
  detail.visibility = u"WORKSPACE"_s;
  detail.itemCount = 1;
  detail.canEdit = false;
  detail.items = {wire};
  const SongSetDetail mapped = songSetDetailFromWire(detail);
  EXPECT_EQ(mapped.set.description, std::nullopt);
  EXPECT_EQ(mapped.set.canEdit, false);
  EXPECT_TRUE(mapped.set.isShared());
  ASSERT_EQ(mapped.items.size(), 1);
  EXPECT_EQ(mapped.items.at(0).id, 5);

  api::SongSetSummary summary;
  summary.id = 12;
  summary.title = u"Easter"_s;
  summary.visibility = u"PERSONAL"_s;
  EXPECT_EQ(songSetFromSummary(summary).canEdit, std::nullopt) << "a list reply does not tell";
}

TEST(SongSetMappingTest, EntryRulesOfOpeningAndKeys) {
  struct Case {
    const char* name;
    QString type;
    bool available;
    std::optional<QString> slug, arrangementKey, songKey;
    bool canOpen;
    std::optional<int> offset;
    bool changed;
  };
  const QList<Case> cases{
      {"a song with both keys", u"SONG"_s, true, u"a"_s, u"G"_s, u"A"_s, true, 2, true},
      {"the same key: no offset", u"SONG"_s, true, u"a"_s, u"G"_s, u"G"_s, true, std::nullopt, false},
      {"no set key", u"SONG"_s, true, u"a"_s, u"G"_s, std::nullopt, true, std::nullopt, false},
      {"unavailable", u"SONG"_s, false, u"a"_s, u"C"_s, u"F"_s, false, 5, true},
      {"no slug", u"SONG"_s, true, std::nullopt, std::nullopt, std::nullopt, false, std::nullopt, false},
      {"an empty slug", u"SONG"_s, true, u""_s, std::nullopt, std::nullopt, false, std::nullopt, false},
      {"a break", u"BREAK"_s, true, u"a"_s, std::nullopt, std::nullopt, false, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SongSetItem item;
    item.type = c.type;
    item.available = c.available;
    item.songSlug = c.slug;
    item.arrangementKey = c.arrangementKey;
    item.songKey = c.songKey;
    EXPECT_EQ(canOpenSongSetItem(item), c.canOpen);
    EXPECT_EQ(keyOffsetSemitones(item), c.offset);
    EXPECT_EQ(keyChanged(item), c.changed);
  }
}

}  // namespace
}  // namespace halvoren
