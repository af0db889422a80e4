#include "app/features/songs/presentation/list/songs_list_view.h"

#include "app/features/songs/application/songs_search_inputs.h"
#include "app/features/songs/data/song_library.h"

#include <QtCore/QHash>

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

template <typename T>
bool showsData(const foundation::AsyncValue<T>& v) {
  return v.kind() == foundation::AsyncValue<T>::Kind::Data || (v.hasValue() && v.isLoading());
}

std::optional<QString> nonEmpty(const std::optional<QString>& text) {
  if (!text || text->isEmpty()) return std::nullopt;
  return text;
}

// What the composition reads, each watched (so a change of any recomputes the view).
SongsListInputs songsListInputsOf(foundation::Ref& ref) {
  SongsListInputs in;
  const foundation::AsyncValue<bool> downloaded = ref.watch(songsDownloadedProvider);
  if (downloaded.hasValue()) in.downloaded = *downloaded.valueOrNull();
  const foundation::AsyncValue<SongsCatalogSettings> settings =
      ref.watch(songsEffectiveCatalogSettingsProvider);
  // Fetched again (a refresh) counts as loading; a failure is the fallback (mode "ALL").
  if (!settings.isLoading()) {
    in.settings = settings.hasValue() ? *settings.valueOrNull() : SongsCatalogSettings::fallback();
  }
  const foundation::AsyncValue<std::optional<QString>> scope = ref.watch(songsScopeChoiceProvider);
  if (scope.hasValue()) in.scopeChoice = *scope.valueOrNull();
  const foundation::AsyncValue<std::optional<QString>> language = ref.watch(songsLanguageChoiceProvider);
  if (language.hasValue()) in.languageChoice = *language.valueOrNull();
  in.themes = ref.watch(songsThemesFilterProvider);
  in.withChords = ref.watch(songsWithChordsFilterProvider);
  in.offlineSongs = [&ref] { return ref.watch(offlineSongsProvider); };
  in.onlineCatalog = [&ref](const OnlineSongCatalogKey& key) {
    return ref.watch(onlineSongCatalogProvider(key));
  };
  in.library = [&ref] { return ref.watch(songLibraryProvider); };
  return in;
}

}  // namespace

SongsScope resolveSongsScope(const QString& catalogMode, const std::optional<QString>& choice) {
  if (catalogMode == QString::fromUtf16(kSongsModeActiveOnly)) return SongsScope::active;
  if (choice == u"active"_s) return SongsScope::active;
  if (choice != u"all"_s && catalogMode == QString::fromUtf16(kSongsModeActiveByDefault))
    return SongsScope::active;
  return SongsScope::all;
}

std::optional<QString> resolveSongsLanguage(const std::optional<QString>& catalogLanguage,
                                            const std::optional<QString>& choice) {
  if (!choice || choice->isEmpty()) return catalogLanguage;
  if (*choice == u"all"_s) return std::nullopt;
  return choice;
}

bool songsScopeToggleAvailable(const QString& catalogMode) {
  return catalogMode != QString::fromUtf16(kSongsModeActiveOnly);
}

QList<Song> applySongsFilter(const QList<Song>& songs, SongsScope scope, const QSet<QString>& themes,
                             const std::optional<QString>& language, bool withChords) {
  QList<Song> kept;
  kept.reserve(songs.size());
  for (const Song& song : songs) {
    if (language && song.language != *language) continue;
    if (scope == SongsScope::active && !song.active) continue;
    if (!themes.isEmpty() && std::none_of(song.themes.cbegin(), song.themes.cend(),
                                          [&themes](const QString& t) { return themes.contains(t); }))
      continue;
    if (withChords && !song.hasChords) continue;
    kept.append(song);
  }
  return kept;
}

QStringList availableSongThemes(const QList<Song>& songs) {
  QSet<QString> seen;
  for (const Song& song : songs) {
    for (const QString& theme : song.themes) seen.insert(theme);
  }
  QStringList themes(seen.cbegin(), seen.cend());
  std::sort(themes.begin(), themes.end());
  return themes;
}

QList<SongLanguageCount> availableSongLanguages(const QList<Song>& songs) {
  QHash<QString, int> counts;
  for (const Song& song : songs) {
    if (!song.language.isEmpty()) ++counts[song.language];
  }
  QList<SongLanguageCount> out;
  out.reserve(counts.size());
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) out.append({it.key(), it.value()});
  std::sort(out.begin(), out.end(), [](const SongLanguageCount& a, const SongLanguageCount& b) {
    if (a.count != b.count) return a.count > b.count;
    return a.code < b.code;
  });
  return out;
}

QString songsFilterSignature(const std::optional<QString>& language, bool widened, SongsScope scope,
                             const QSet<QString>& themes, bool withChords) {
  QStringList sorted(themes.cbegin(), themes.cend());
  std::sort(sorted.begin(), sorted.end());
  return QStringList{scope == SongsScope::active ? u"active"_s : u"all"_s, language.value_or(QString()),
                     widened ? u"wide"_s : QString(), withChords ? u"chords"_s : QString(), sorted.join(u',')}
      .join(u'|');
}

namespace {

using foundation::AsyncValue;

// The downloaded copy's songs in `view`; whether the church's language had to be widened away.
bool composeOfflineList(const SongsListInputs& in, const std::optional<QString>& language, bool widenAllowed,
                        SongsListView& view) {
  bool widened = false;
  const AsyncValue<QList<Song>> offline = in.offlineSongs ? in.offlineSongs() : AsyncValue<QList<Song>>();
  const QList<Song> all = offline.hasValue() ? *offline.valueOrNull() : QList<Song>();
  view.languages = availableSongLanguages(all);
  QList<Song> base = applySongsFilter(all, view.scope, {}, language);
  if (base.isEmpty() && widenAllowed) {
    base = applySongsFilter(all, view.scope, {}, std::nullopt);
    widened = !base.isEmpty();
  }
  if (showsData(offline)) {
    view.data = AsyncValue<SongsListData>::data(
        {.source = SongsSourceKind::offline,
         .songs = applySongsFilter(base, SongsScope::all, in.themes, std::nullopt, in.withChords),
         .total = base.size(),
         .loadingMore = false});
  } else if (offline.hasError()) {
    view.data = AsyncValue<SongsListData>::error(offline.error());
  }
  view.themes = availableSongThemes(base);
  return widened;
}

// The online catalogue's songs in `view`, or the songs built into the client when it fails; whether the
// church's language had to be widened away.
bool composeOnlineList(const SongsListInputs& in, const SongsCatalogSettings& settings,
                       const std::optional<QString>& language, bool widenAllowed, SongsListView& view) {
  bool widened = false;
  view.languages = settings.languages;
  const bool activeOnly = view.scope == SongsScope::active;
  std::optional<QString> passed = language;
  AsyncValue<OnlineCatalogState> catalog =
      in.onlineCatalog({.language = language, .activeOnly = activeOnly, .withChords = in.withChords});
  if (widenAllowed && showsData(catalog) && catalog.valueOrNull()->total == 0) {
    catalog =
        in.onlineCatalog({.language = std::nullopt, .activeOnly = activeOnly, .withChords = in.withChords});
    widened = true;
    passed = std::nullopt;
  }
  if (showsData(catalog)) {
    const OnlineCatalogState& state = *catalog.valueOrNull();
    view.data =
        AsyncValue<SongsListData>::data({.source = SongsSourceKind::online,
                                         .songs = applySongsFilter(state.songs, SongsScope::all, in.themes),
                                         .total = state.total,
                                         .loadingMore = !state.complete});
    view.themes = availableSongThemes(state.songs);
  } else if (catalog.hasError()) {
    // The songs built into the client stand in; their own failure is not shown.
    const AsyncValue<QList<Song>> library = in.library ? in.library() : AsyncValue<QList<Song>>();
    if (showsData(library)) {
      QList<Song> list =
          applySongsFilter(*library.valueOrNull(), SongsScope::all, in.themes, passed, in.withChords);
      if (list.isEmpty() && widenAllowed)
        list =
            applySongsFilter(*library.valueOrNull(), SongsScope::all, in.themes, std::nullopt, in.withChords);
      const qint64 total = list.size();
      view.data = AsyncValue<SongsListData>::data({.source = SongsSourceKind::bundled,
                                                   .songs = std::move(list),
                                                   .total = total,
                                                   .loadingMore = false});
    } else if (library.hasError()) {
      view.data = AsyncValue<SongsListData>::error(catalog.error());
    }
  }
  return widened;
}

}  // namespace

SongsListView composeSongsListView(const SongsListInputs& in) {
  SongsListView view;
  view.downloaded = in.downloaded.value_or(false);
  const SongsCatalogSettings settings = in.settings.value_or(SongsCatalogSettings::fallback());
  view.catalogMode = settings.mode.isEmpty() ? QString::fromUtf16(kSongsModeAll) : settings.mode;
  view.catalogLanguage = nonEmpty(settings.language);

  view.scope = resolveSongsScope(view.catalogMode, in.scopeChoice);
  const SongsScope defaultScope = resolveSongsScope(view.catalogMode, std::nullopt);
  const std::optional<QString> language = resolveSongsLanguage(view.catalogLanguage, in.languageChoice);
  // Only a language that came from the church's settings is widened away, never one the user picked.
  const bool widenAllowed = (!in.languageChoice || in.languageChoice->isEmpty()) && language.has_value();
  view.filtersActive =
      !in.themes.isEmpty() || in.withChords || view.scope != defaultScope || language != view.catalogLanguage;
  view.scopeToggleAvailable = songsScopeToggleAvailable(view.catalogMode);

  bool widened = false;
  if (view.downloaded) {
    widened = composeOfflineList(in, language, widenAllowed, view);
  } else if (in.settings) {
    widened = composeOnlineList(in, settings, language, widenAllowed, view);
  }
  view.languageWidened = widened;
  view.language = widened ? std::nullopt : language;
  view.signature = songsFilterSignature(language, widened, view.scope, in.themes, in.withChords);
  return view;
}

const foundation::Provider<SongsListView> songsListViewProvider =
    foundation::Provider<SongsListView>::autoDispose(u"songsListViewProvider"_s, [](foundation::Ref& ref) {
      return composeSongsListView(songsListInputsOf(ref));
    });

std::vector<foundation::Override> songsListSearchOverrides() {
  return {
      songsSearchFiltersProvider.overrideWith([](foundation::Ref& ref) {
        const SongsListView view = ref.watch(songsListViewProvider);
        return SongsSearchFilters{.activeOnly = view.scope == SongsScope::active,
                                  .language = view.language,
                                  .scopeToggleAvailable = view.scopeToggleAvailable,
                                  .themes = ref.watch(songsThemesFilterProvider),
                                  .withChords = ref.watch(songsWithChordsFilterProvider)};
      }),
      songsSearchListDataProvider.overrideWith(
          [](foundation::Ref& ref) -> std::optional<SongsSearchListData> {
            const SongsListView view = ref.watch(songsListViewProvider);
            const SongsListData* data = view.data.valueOrNull();
            if (!data) return std::nullopt;
            return SongsSearchListData{.source = data->source, .songs = data->songs};
          }),
  };
}

}  // namespace halvoren
