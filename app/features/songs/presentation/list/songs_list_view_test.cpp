// The list's composition rules: scope and language resolution, the filter and its signature, the offered
// languages and themes, and the composed view for each source (downloaded copy, server pages, built-in songs)
// with the widening of a church language that gives no song.
#include "app/features/songs/presentation/list/songs_list_view.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace halvoren {
namespace {

using foundation::AsyncValue;
using namespace Qt::StringLiterals;

Song listSong(const char* slug, const char* language, bool active = false, QStringList themes = {},
              bool chords = false) {
  Song s;
  s.slug = QString::fromLatin1(slug);
  s.title = QString::fromLatin1(slug);
  s.language = QString::fromLatin1(language);
  s.active = active;
  s.themes = std::move(themes);
  s.hasChords = chords;
  return s;
}

QStringList slugs(const QList<Song>& songs) {
  QStringList out;
  for (const Song& s : songs) out << s.slug.value_or(u"#"_s + QString::number(s.id));
  return out;
}

std::optional<QString> text(const char* t) {
  if (!t) return std::nullopt;
  return QString::fromUtf8(t);
}

TEST(SongsListRulesTest, ScopeResolution) {
  struct Case {
    const char* mode;
    const char* choice;
    SongsScope scope;
  };
  const Case cases[] = {
      {"ALL", nullptr, SongsScope::all},
      {"ALL", "active", SongsScope::active},
      {"ALL", "all", SongsScope::all},
      {"ACTIVE_BY_DEFAULT", nullptr, SongsScope::active},
      {"ACTIVE_BY_DEFAULT", "all", SongsScope::all},
      {"ACTIVE_BY_DEFAULT", "", SongsScope::active},
      {"ACTIVE_ONLY", "all", SongsScope::active},
      {"ACTIVE_ONLY", nullptr, SongsScope::active},
      {"SOMETHING_NEW", nullptr, SongsScope::all},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(resolveSongsScope(QString::fromLatin1(c.mode), text(c.choice)), c.scope)
        << c.mode << " / " << (c.choice ? c.choice : "none");
  }
  EXPECT_FALSE(songsScopeToggleAvailable(u"ACTIVE_ONLY"_s));
  EXPECT_TRUE(songsScopeToggleAvailable(u"ACTIVE_BY_DEFAULT"_s));
}

TEST(SongsListRulesTest, LanguageResolution) {
  struct Case {
    const char* catalogue;
    const char* choice;
    const char* language;
  };
  const Case cases[] = {
      {"ru", nullptr, "ru"},       {"ru", "", "ru"},      {"ru", "all", nullptr}, {"ru", "en", "en"},
      {nullptr, nullptr, nullptr}, {nullptr, "en", "en"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(resolveSongsLanguage(text(c.catalogue), text(c.choice)), text(c.language))
        << (c.catalogue ? c.catalogue : "none") << " / " << (c.choice ? c.choice : "none");
  }
}

TEST(SongsListRulesTest, SignatureJoinsFiveParts) {
  struct Case {
    const char* language;
    bool widened;
    SongsScope scope;
    QSet<QString> themes;
    bool chords;
    const char* signature;
  };
  const Case cases[] = {
      {"ru", false, SongsScope::active, {u"Praise"_s, u"Advent"_s}, true, "active|ru||chords|Advent,Praise"},
      {nullptr, false, SongsScope::all, {}, false, "all||||"},
      {"ru", true, SongsScope::all, {}, false, "all|ru|wide||"},
      {"en", false, SongsScope::all, {u"Easter"_s}, false, "all|en|||Easter"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(songsFilterSignature(text(c.language), c.widened, c.scope, c.themes, c.chords),
              QString::fromLatin1(c.signature));
  }
}

TEST(SongsListRulesTest, FilterKeepsOrderAndTestsEveryGivenCondition) {
  const QList<Song> songs = {listSong("a", "ru", true, {u"Advent"_s, u"Praise"_s}, true),
                             listSong("b", "en", true), listSong("c", "ru", false, {u"Praise"_s}),
                             listSong("d", "ru", true, {u"Easter"_s}, true)};
  struct Case {
    SongsScope scope;
    QSet<QString> themes;
    const char* language;
    bool chords;
    QStringList kept;
  };
  const Case cases[] = {
      {SongsScope::all, {}, nullptr, false, {u"a"_s, u"b"_s, u"c"_s, u"d"_s}},
      {SongsScope::active, {}, nullptr, false, {u"a"_s, u"b"_s, u"d"_s}},
      {SongsScope::all, {u"Praise"_s}, nullptr, false, {u"a"_s, u"c"_s}},  // any selected theme keeps it
      {SongsScope::all, {u"Praise"_s, u"Easter"_s}, "ru", false, {u"a"_s, u"c"_s, u"d"_s}},
      {SongsScope::all, {}, "ru", true, {u"a"_s, u"d"_s}},
      {SongsScope::active, {u"Praise"_s}, "ru", true, {u"a"_s}},
      {SongsScope::all, {}, "de", false, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(slugs(applySongsFilter(songs, c.scope, c.themes, text(c.language), c.chords)), c.kept);
  }
}

TEST(SongsListRulesTest, OfferedLanguagesAndThemes) {
  const QList<Song> songs = {listSong("a", "ru", false, {u"Praise"_s, u"Advent"_s}),
                             listSong("b", "en"),
                             listSong("c", "ru", false, {u"Praise"_s}),
                             listSong("d", "uk"),
                             listSong("e", ""),
                             listSong("f", "en", false, {u"Easter"_s})};
  // Most songs first; equal counts in code order; a song without a language is not counted.
  const QList<SongLanguageCount> expected = {{u"en"_s, 2}, {u"ru"_s, 2}, {u"uk"_s, 1}};
  EXPECT_EQ(availableSongLanguages(songs), expected);
  EXPECT_EQ(availableSongThemes(songs), (QStringList{u"Advent"_s, u"Easter"_s, u"Praise"_s}));
}

// The inputs of one composition over fixed sources; `catalogues` answers the online catalogue per key.
struct Sources {
  AsyncValue<QList<Song>> offline = AsyncValue<QList<Song>>::loading();
  QHash<QString, AsyncValue<OnlineCatalogState>> catalogues;  // by language ("" for none)
  AsyncValue<QList<Song>> library = AsyncValue<QList<Song>>::loading();
  QList<OnlineSongCatalogKey> asked;
};

SongsListInputs inputsOver(Sources& sources) {
  SongsListInputs in;
  in.offlineSongs = [&sources] { return sources.offline; };
  in.onlineCatalog = [&sources](const OnlineSongCatalogKey& key) {
    sources.asked.append(key);
    return sources.catalogues.value(key.language.value_or(QString()),
                                    AsyncValue<OnlineCatalogState>::loading());
  };
  in.library = [&sources] { return sources.library; };
  return in;
}

SongsCatalogSettings settings(const char* mode, const char* language = nullptr) {
  SongsCatalogSettings s;
  s.mode = QString::fromLatin1(mode);
  s.language = text(language);
  return s;
}

std::exception_ptr failure() { return std::make_exception_ptr(std::runtime_error("offline")); }

TEST(SongsListViewTest, ScopeFlagsPerCatalogueMode) {
  struct Case {
    const char* mode;
    const char* choice;
    SongsScope scope;
    bool toggle;
    bool filtersActive;
  };
  const Case cases[] = {
      {"ACTIVE_ONLY", "all", SongsScope::active, false, false},
      {"ACTIVE_BY_DEFAULT", nullptr, SongsScope::active, true, false},
      {"ACTIVE_BY_DEFAULT", "all", SongsScope::all, true, true},
      {"ALL", "active", SongsScope::active, true, true},
      {"ALL", nullptr, SongsScope::all, true, false},
  };
  for (const Case& c : cases) {
    Sources sources;
    SongsListInputs in = inputsOver(sources);
    in.downloaded = false;
    in.settings = settings(c.mode);
    in.scopeChoice = text(c.choice);
    const SongsListView view = composeSongsListView(in);
    EXPECT_EQ(view.scope, c.scope) << c.mode;
    EXPECT_EQ(view.scopeToggleAvailable, c.toggle) << c.mode;
    EXPECT_EQ(view.filtersActive, c.filtersActive) << c.mode;
  }
}

TEST(SongsListViewTest, OfflineCopyWidensAChurchLanguageWithoutSongsButNeverAPickedOne) {
  Sources sources;
  sources.offline = AsyncValue<QList<Song>>::data({listSong("a", "en"), listSong("b", "en", true)});
  SongsListInputs in = inputsOver(sources);
  in.downloaded = true;
  in.settings = settings("ALL", "ru");

  const SongsListView widened = composeSongsListView(in);
  ASSERT_TRUE(widened.data.valueOrNull());
  EXPECT_EQ(slugs(widened.data.valueOrNull()->songs), (QStringList{u"a"_s, u"b"_s}));
  EXPECT_EQ(widened.data.valueOrNull()->source, SongsSourceKind::offline);
  EXPECT_TRUE(widened.languageWidened);
  EXPECT_EQ(widened.language, std::nullopt);
  EXPECT_EQ(widened.signature.split(u'|').value(2), u"wide"_s);
  EXPECT_TRUE(sources.asked.isEmpty()) << "a downloaded catalogue never asks the server's";

  in.languageChoice = u"ru"_s;
  const SongsListView picked = composeSongsListView(in);
  EXPECT_TRUE(picked.data.valueOrNull()->songs.isEmpty());
  EXPECT_FALSE(picked.languageWidened);
  EXPECT_EQ(picked.language, u"ru"_s);

  in.languageChoice = u"all"_s;
  const SongsListView all = composeSongsListView(in);
  EXPECT_EQ(all.language, std::nullopt);
  EXPECT_TRUE(all.filtersActive);
  EXPECT_FALSE(all.languageWidened);

  in.languageChoice.reset();  // the reset removed the stored choice: the church's language again
  EXPECT_EQ(composeSongsListView(in).signature, u"all|ru|wide||"_s);
}

TEST(SongsListViewTest, OfflineTotalCountsSongsBeforeThemesAndChords) {
  Sources sources;
  sources.offline = AsyncValue<QList<Song>>::data(
      {listSong("a", "ru", false, {u"Advent"_s, u"Praise"_s}, true), listSong("b", "ru", false, {}, false),
       listSong("c", "ru", false, {u"Easter"_s}, true), listSong("d", "en", false, {u"Lent"_s}, true)});
  SongsListInputs in = inputsOver(sources);
  in.downloaded = true;
  in.settings = settings("ALL", "ru");
  in.withChords = true;
  in.themes = {u"Praise"_s};
  const SongsListView view = composeSongsListView(in);
  const SongsListData* data = view.data.valueOrNull();
  ASSERT_TRUE(data);
  EXPECT_EQ(slugs(data->songs), QStringList{u"a"_s});
  EXPECT_EQ(data->total, 3) << "language and scope filtered, before themes and chords";
  EXPECT_FALSE(data->loadingMore);
  EXPECT_EQ(view.themes, (QStringList{u"Advent"_s, u"Easter"_s, u"Praise"_s}))
      << "themes offered from the language-filtered songs";
  EXPECT_EQ(view.languages, (QList<SongLanguageCount>{{u"ru"_s, 3}, {u"en"_s, 1}}));
}

TEST(SongsListViewTest, OfflineStatesFollowTheStoredSongs) {
  Sources sources;
  SongsListInputs in = inputsOver(sources);
  in.downloaded = true;
  in.settings = settings("ALL");
  EXPECT_TRUE(composeSongsListView(in).data.isLoading());
  sources.offline = AsyncValue<QList<Song>>::error(failure());
  EXPECT_TRUE(composeSongsListView(in).data.hasError());
}

TEST(SongsListViewTest, OnlineWidensOnlyOnceTheChurchLanguageLoadedEmpty) {
  Sources sources;
  SongsListInputs in = inputsOver(sources);
  in.downloaded = false;
  in.settings = settings("ALL", "ru");
  in.withChords = true;

  const SongsListView loading = composeSongsListView(in);
  EXPECT_TRUE(loading.data.isLoading());
  EXPECT_FALSE(loading.languageWidened) << "nothing is widened while the first catalogue loads";
  ASSERT_EQ(sources.asked.size(), 1);
  EXPECT_EQ(sources.asked[0], (OnlineSongCatalogKey{u"ru"_s, false, true}));

  sources.asked.clear();
  sources.catalogues.insert(u"ru"_s, AsyncValue<OnlineCatalogState>::data({{}, 0, true}));
  sources.catalogues.insert(QString(), AsyncValue<OnlineCatalogState>::data(
                                           {{listSong("a", "en", false, {u"Praise"_s})}, 140, false}));
  const SongsListView widened = composeSongsListView(in);
  EXPECT_EQ(sources.asked.value(1), (OnlineSongCatalogKey{std::nullopt, false, true}));
  EXPECT_TRUE(widened.languageWidened);
  EXPECT_EQ(widened.language, std::nullopt);
  const SongsListData* data = widened.data.valueOrNull();
  ASSERT_TRUE(data);
  EXPECT_EQ(data->source, SongsSourceKind::online);
  EXPECT_EQ(data->total, 140) << "the server's total, while only the first page is there";
  EXPECT_TRUE(data->loadingMore);
  EXPECT_EQ(widened.themes, QStringList{u"Praise"_s});

  in.languageChoice = u"ru"_s;  // a picked language stays, empty
  const SongsListView picked = composeSongsListView(in);
  EXPECT_FALSE(picked.languageWidened);
  EXPECT_EQ(picked.data.valueOrNull()->total, 0);
}

TEST(SongsListViewTest, SettingsStillLoadingShowLoadingWithoutChoices) {
  Sources sources;
  SongsListInputs in = inputsOver(sources);
  in.downloaded = false;
  const SongsListView view = composeSongsListView(in);
  EXPECT_TRUE(view.data.isLoading());
  EXPECT_TRUE(view.languages.isEmpty());
  EXPECT_TRUE(sources.asked.isEmpty()) << "no catalogue before the settings say which one";
}

TEST(SongsListViewTest, FailedCatalogueFallsBackToTheBuiltInSongs) {
  Song builtIn = listSong("x", "ru", false, {}, true);
  builtIn.slug.reset();
  builtIn.id = 3;
  Sources sources;
  sources.catalogues.insert(u"ru"_s, AsyncValue<OnlineCatalogState>::error(failure()));
  sources.library = AsyncValue<QList<Song>>::data({builtIn});
  SongsListInputs in = inputsOver(sources);
  in.downloaded = false;
  in.settings = settings("ACTIVE_ONLY", "ru");

  const SongsListView view = composeSongsListView(in);
  const SongsListData* data = view.data.valueOrNull();
  ASSERT_TRUE(data);
  EXPECT_EQ(data->source, SongsSourceKind::bundled);
  EXPECT_EQ(slugs(data->songs), QStringList{u"#3"_s}) << "the active scope does not hide built-in songs";
  EXPECT_EQ(data->total, 1);

  in.themes = {u"Praise"_s};
  EXPECT_TRUE(composeSongsListView(in).data.valueOrNull()->songs.isEmpty())
      << "built-in songs have no themes";

  in.themes.clear();
  sources.library = AsyncValue<QList<Song>>::error(std::make_exception_ptr(std::runtime_error("assets")));
  const SongsListView failed = composeSongsListView(in);
  ASSERT_TRUE(failed.data.hasError());
  try {
    std::rethrow_exception(failed.data.error());
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "offline") << "the catalogue's error, not the library's";
  }
}

TEST(SongsListViewTest, BuiltInFallbackWidensTheChurchLanguage) {
  Song english = listSong("x", "en");
  english.slug.reset();
  english.id = 1;
  Sources sources;
  sources.catalogues.insert(u"ru"_s, AsyncValue<OnlineCatalogState>::error(failure()));
  sources.library = AsyncValue<QList<Song>>::data({english});
  SongsListInputs in = inputsOver(sources);
  in.downloaded = false;
  in.settings = settings("ALL", "ru");
  EXPECT_EQ(composeSongsListView(in).data.valueOrNull()->songs.size(), 1);
  in.languageChoice = u"ru"_s;
  EXPECT_TRUE(composeSongsListView(in).data.valueOrNull()->songs.isEmpty());
}

}  // namespace
}  // namespace halvoren
