// songsListViewProvider: the one value the songs list shows — where its songs come from (the downloaded copy,
// the server's catalogue page by page, or the songs built into the client when the server's catalogue fails),
// the songs after the user's filters, and the filter choices offered and in force.
//
//   scope_.watch(songsListViewProvider, [this](const SongsListView& view) { render(view); });
//
// Scope: the church's catalogue mode ("ALL", "ACTIVE_BY_DEFAULT", "ACTIVE_ONLY") and the stored choice
// decide it. Language: the stored choice, else the church's language; a church language that gives no song
// at all is widened to every language (never a language the user picked). Themes and the chords switch
// filter on top; the online source applies language, scope and chords on the server.
//
// The pure parts (resolve…, applySongsFilter, the offered themes and languages, the signature and
// composeSongsListView) take plain values so that the rules are tested without a container. Auto-dispose;
// an unchanged view does not notify. UI thread only.
#pragma once

#include "app/features/songs/data/song_catalog_provider.h"
#include "app/features/songs/domain/song.h"
#include "app/features/songs/domain/songs_catalog_settings.h"
#include "app/features/songs/domain/songs_source_kind.h"
#include "app/features/songs/presentation/list/songs_list_filters.h"

#include "foundation/di/provider.h"
#include "foundation/reactive/async_value.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace halvoren {

inline constexpr char16_t kSongsModeAll[] = u"ALL";
inline constexpr char16_t kSongsModeActiveByDefault[] = u"ACTIVE_BY_DEFAULT";
inline constexpr char16_t kSongsModeActiveOnly[] = u"ACTIVE_ONLY";

// What one source delivers.
struct SongsListData {
  SongsSourceKind source = SongsSourceKind::online;
  QList<Song> songs;  // after every filter, in the source's order
  qint64 total = 0;   // the count the source reports (offline: before themes and chords)
  bool loadingMore = false;
  bool operator==(const SongsListData&) const = default;
};

struct SongsListView {
  foundation::AsyncValue<SongsListData> data;
  bool downloaded = false;
  QString catalogMode = QString::fromUtf16(kSongsModeAll);
  SongsScope scope = SongsScope::all;
  bool scopeToggleAvailable = true;
  std::optional<QString> language;  // none: every language (also when widened)
  std::optional<QString> catalogLanguage;
  bool languageWidened = false;
  QList<SongLanguageCount> languages;
  bool filtersActive = false;
  QStringList themes;
  QString signature;
  bool operator==(const SongsListView&) const = default;
};

SongsScope resolveSongsScope(const QString& catalogMode, const std::optional<QString>& choice);
std::optional<QString> resolveSongsLanguage(const std::optional<QString>& catalogLanguage,
                                            const std::optional<QString>& choice);
bool songsScopeToggleAvailable(const QString& catalogMode);
// Keeps the songs that pass every given condition (language, active, any selected theme, chords), in order.
QList<Song> applySongsFilter(const QList<Song>& songs, SongsScope scope, const QSet<QString>& themes,
                             const std::optional<QString>& language = std::nullopt, bool withChords = false);
// Every theme once, sorted.
QStringList availableSongThemes(const QList<Song>& songs);
// Songs per language (songs without one skipped), most first, ties by code.
QList<SongLanguageCount> availableSongLanguages(const QList<Song>& songs);
// "active|ru||chords|Advent,Praise": scope, language, "wide", "chords", the themes sorted.
QString songsFilterSignature(const std::optional<QString>& language, bool widened, SongsScope scope,
                             const QSet<QString>& themes, bool withChords);

// The inputs of one composition. The sources are functions so that only the ones the rules reach are read
// (the provider watches exactly those).
struct SongsListInputs {
  std::optional<bool> downloaded;                // none until the flag has been read
  std::optional<SongsCatalogSettings> settings;  // none while the settings load
  std::optional<QString> scopeChoice;
  std::optional<QString> languageChoice;
  QSet<QString> themes;
  bool withChords = false;
  std::function<foundation::AsyncValue<QList<Song>>()> offlineSongs;
  std::function<foundation::AsyncValue<OnlineCatalogState>(const OnlineSongCatalogKey&)> onlineCatalog;
  std::function<foundation::AsyncValue<QList<Song>>()> library;
};

SongsListView composeSongsListView(const SongsListInputs& inputs);

extern const foundation::Provider<SongsListView> songsListViewProvider;

// The inputs the catalogue searches read from the list (their filter record and the list's data), as
// overrides of their seams; the start-up overrides include them.
std::vector<foundation::Override> songsListSearchOverrides();

}  // namespace halvoren
