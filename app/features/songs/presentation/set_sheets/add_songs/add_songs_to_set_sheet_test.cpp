// The add-songs sheet: what it offers for a search (slugs only, title and author, never lyrics), how ticking
// the same song twice unticks it, and what a pick row shows under its title.
#include "app/features/songs/presentation/set_sheets/add_songs/add_songs_to_set_sheet.h"
#include "app/features/songs/presentation/set_sheets/add_songs/add_songs_pick_rows.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

Song pickSong(const char* slug, const char* title, const char* author = "", const char* key = "",
              const char* body = "") {
  Song song;
  if (slug) song.slug = QString::fromUtf8(slug);
  song.title = QString::fromUtf8(title);
  song.author = QString::fromUtf8(author);
  song.key = QString::fromUtf8(key);
  song.body = QString::fromUtf8(body);
  return song;
}

QStringList titlesOf(const QList<Song>& songs) {
  QStringList out;
  for (const Song& s : songs) out << s.title;
  return out;
}

TEST(AddSongsOfferedTest, SlugsOnlyMatchedByTitleOrAuthor) {
  const QList<Song> songs = {
      pickSong("amazing-grace", "Amazing Grace", "John Newton", "G", "Amazing grace how sweet the sound"),
      pickSong(nullptr, "Built-in Psalm", "Traditional"),
      pickSong("holy", "Holy, Holy, Holy", "Reginald Heber", "D", "Early in the morning"),
      pickSong("be-thou", "Be Thou My Vision", "Irish hymn"),
  };
  struct Case {
    QString query;
    QStringList titles;
  };
  const Case cases[] = {
      {u""_s, {u"Amazing Grace"_s, u"Holy, Holy, Holy"_s, u"Be Thou My Vision"_s}},
      {u"   "_s, {u"Amazing Grace"_s, u"Holy, Holy, Holy"_s, u"Be Thou My Vision"_s}},
      {u"  HOLY "_s, {u"Holy, Holy, Holy"_s}},
      {u"newton"_s, {u"Amazing Grace"_s}},
      {u"morning"_s, {}},  // a word of the lyrics alone offers nothing
      {u"psalm"_s, {}},    // built-in songs have no slug
  };
  for (const Case& c : cases)
    EXPECT_EQ(titlesOf(addSongsOffered(songs, c.query)), c.titles) << c.query.toStdString();
}

TEST(AddSongsOfferedTest, TickingTheSameSongTwiceUnticksIt) {
  QList<Song> selection;
  const Song a = pickSong("a", "A");
  const Song b = pickSong("b", "B");
  const Song c = pickSong("c", "C");
  toggleAddSongsSelection(selection, a);
  toggleAddSongsSelection(selection, b);
  toggleAddSongsSelection(selection, c);
  EXPECT_EQ(titlesOf(selection), (QStringList{u"A"_s, u"B"_s, u"C"_s}));
  // The same slug found again through another search, with another title in that list.
  toggleAddSongsSelection(selection, pickSong("b", "B (live)"));
  EXPECT_EQ(titlesOf(selection), (QStringList{u"A"_s, u"C"_s}));
  toggleAddSongsSelection(selection, b);
  EXPECT_EQ(titlesOf(selection), (QStringList{u"A"_s, u"C"_s, u"B"_s}));
}

TEST(AddSongsOfferedTest, PickRowSubtitle) {
  EXPECT_EQ(AddSongsPickRows::subtitleOf(pickSong("a", "A", "John Newton", "G")),
            u"\u2068John Newton\u2069 · \u2068G\u2069"_s);
  EXPECT_EQ(AddSongsPickRows::subtitleOf(pickSong("a", "A", "  ", "G")), u"\u2068G\u2069"_s);
  EXPECT_EQ(AddSongsPickRows::subtitleOf(pickSong("a", "A", "", " ")), QString());
  EXPECT_EQ(AddSongsPickRows::keyOf(pickSong("amazing-grace", "A")), u"add-songs-row-amazing-grace"_s);
}

}  // namespace
}  // namespace halvoren
