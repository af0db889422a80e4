// The song record from the local rows and the server's models: which field each source fills, the key's
// fallbacks (an empty key is a key), the preferred arrangement, the stored themes text.
#include "app/features/songs/data/song_row_mapping.h"
#include "app/features/songs/data/song_wire_mapping.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::Json;
using namespace Qt::StringLiterals;

TEST(SongMappingTest, StoredThemesTextDecodesToItsTextElementsOnly) {
  const QList<std::pair<QString, QStringList>> cases{
      {u""_s, {}},          {u"not json"_s, {}}, {u"[\"a\",\"b\",1]"_s, {u"a"_s, u"b"_s}},
      {u"{\"a\":1}"_s, {}}, {u"\"a\""_s, {}},
  };
  for (const auto& [text, themes] : cases) EXPECT_EQ(decodeSongThemes(text), themes) << text.toStdString();
  EXPECT_EQ(decodeSongThemes(encodeSongThemes({u"Пасха"_s, u"Praise"_s})),
            (QStringList{u"Пасха"_s, u"Praise"_s}));
}

TEST(SongMappingTest, ALocalRowTakesTheFirstKeyItHas) {
  struct Case {
    const char* name;
    std::optional<QString> preferred, defaultKey, sheet;
    QString key;
  };
  const QList<Case> cases{
      {"preferred first", u"A"_s, u"G"_s, u"C"_s, u"A"_s},
      {"then the default key", std::nullopt, u"G"_s, u"C"_s, u"G"_s},
      {"then the sheet's", std::nullopt, std::nullopt, u"C"_s, u"C"_s},
      {"an empty key counts as a key", u""_s, u"G"_s, std::nullopt, u""_s},
      {"none", std::nullopt, std::nullopt, std::nullopt, u""_s},
  };
  for (const Case& c : cases) {
    SongCatalogEntity row;
    row.slug = u"s"_s;
    row.title = u"T"_s;
    row.preferredArrangementId = 9;
    row.preferredKey = c.preferred;
    row.defaultKey = c.defaultKey;
    row.sheetKey = c.sheet;
    row.themes = u"[\"Advent\"]"_s;
    const Song song = songFromSummary(row);
    EXPECT_EQ(song.key, c.key) << c.name;
    EXPECT_EQ(song.id, 9);
    EXPECT_TRUE(song.body.isEmpty());
    EXPECT_EQ(song.themes, QStringList{u"Advent"_s});
  }

  SongCatalogEntity row;
  row.slug = u"s"_s;
  row.defaultKey = u"G"_s;
  SongArrangementEntity arrangement;
  arrangement.id = 4;
  arrangement.body = u"[D]x"_s;
  EXPECT_EQ(songWithBody(row, arrangement, {}).key, u"G"_s) << "an arrangement without a key";
  arrangement.musicalKey = u"D"_s;
  const Song full = songWithBody(row, arrangement, {});
  EXPECT_EQ(full.key, u"D"_s);
  EXPECT_EQ(full.id, 4);
  EXPECT_EQ(full.body, u"[D]x"_s);
}

Json arrangement(qint64 id, bool canonical, bool workspaceDefault, std::optional<const char*> key,
                 const char* body) {
  Json a = {{"id", id},
            {"songSlug", "s"},
            {"scope", "CATALOG"},
            {"body", body},
            {"isCanonical", canonical},
            {"isWorkspaceDefault", workspaceDefault},
            {"updatedAt", "2026-01-01T10:00:00Z"}};
  if (key) a["key"] = *key;
  return a;
}

api::SongDetailResponse detail(Json arrangements, std::optional<const char*> defaultKey = "E") {
  Json d = {{"slug", "s"},
            {"title", "Song"},
            {"language", "ru"},
            {"themes", Json::array({"Easter"})},
            {"origin", "CATALOG"},
            {"status", "PUBLISHED"},
            {"isFavorite", false},
            {"publicVisible", true},
            {"authors", "  Ann Lee "},
            {"originalTitle", " Orig "},
            {"arrangements", arrangements},
            {"updatedAt", "2026-01-01T10:00:00Z"},
            {"audio", Json::array({{{"id", 2},
                                    {"title", "b"},
                                    {"contentType", "audio/mpeg"},
                                    {"sizeBytes", 1},
                                    {"position", 1},
                                    {"createdAt", "2026-01-01T10:00:00Z"}},
                                   {{"id", 1},
                                    {"title", "a"},
                                    {"contentType", "audio/mpeg"},
                                    {"sizeBytes", 1},
                                    {"position", 1},
                                    {"durationMs", 1500},
                                    {"createdAt", "2026-01-01T10:00:00Z"}}})}};
  if (defaultKey) d["defaultKey"] = *defaultKey;
  return api::SongDetailResponse::fromJson(d);
}

TEST(SongMappingTest, AServerDetailShowsItsPreferredArrangement) {
  struct Case {
    const char* name;
    Json arrangements;
    qint64 id;
    QString key;
    QString body;
    bool hasChords;
  };
  const QList<Case> cases{
      {"no arrangement", Json::array(), 0, u"E"_s, u""_s, false},
      {"the workspace default wins over an earlier canonical one",
       Json::array({arrangement(1, true, false, "C", "[C]one"), arrangement(2, false, true, "D", "two")}), 2,
       u"D"_s, u"two"_s, true},
      {"an empty key stays empty", Json::array({arrangement(3, true, false, "", "x")}), 3, u""_s, u"x"_s,
       false},
      {"an absent key falls back to the song's",
       Json::array({arrangement(4, false, false, std::nullopt, "y")}), 4, u"E"_s, u"y"_s, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Song song = songDetailToSong(detail(c.arrangements));
    EXPECT_EQ(song.id, c.id);
    EXPECT_EQ(song.key, c.key);
    EXPECT_EQ(song.body, c.body);
    EXPECT_EQ(song.hasChords, c.hasChords);
    EXPECT_EQ(song.author, u"Ann Lee"_s);
    EXPECT_EQ(song.slug, u"s"_s);
    ASSERT_EQ(song.audio.size(), 2);
    EXPECT_EQ(song.audio.at(0).id, 1) << "same position: by id";
    EXPECT_EQ(song.audio.at(0).duration, foundation::Duration(1500));
    EXPECT_FALSE(song.audio.at(1).duration);
  }
}

TEST(SongMappingTest, AServerSummaryShowsItsOriginalTitleUnderTheTitle) {
  const auto summary = api::SongSummary::fromJson({{"slug", "s"},
                                                   {"title", "Хвала"},
                                                   {"originalTitle", " Praise "},
                                                   {"defaultKey", " G "},
                                                   {"language", "ru"},
                                                   {"themes", Json::array({"Praise"})},
                                                   {"origin", "CATALOG"},
                                                   {"isFavorite", false},
                                                   {"updatedAt", "2026-01-01T10:00:00Z"}});
  const Song song = songSummaryToSong(summary);
  EXPECT_EQ(song.author, u"Praise"_s);
  EXPECT_EQ(song.originalTitle, u"Praise"_s);
  EXPECT_EQ(song.key, u"G"_s);
  EXPECT_EQ(song.id, 0);
  EXPECT_FALSE(song.active) << "absent counts as not active";
  EXPECT_FALSE(song.hasChords);
  EXPECT_TRUE(song.isSummary());
}

}  // namespace
}  // namespace halvoren
