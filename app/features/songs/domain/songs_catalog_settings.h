// The church's catalogue settings (which songs it shows, in which language) and the state of the paged
// online catalogue.
//
//   SongsCatalogSettings s = co_await online->fetchCatalogSettings();
//   if (s.mode == u"ACTIVE_ONLY"_s) hideScopeSwitch();
//
// Plain value types; any thread.
#pragma once

#include "app/features/songs/domain/song.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct SongLanguageCount {
  QString code;
  qint64 count = 0;

  bool operator==(const SongLanguageCount&) const = default;
};

struct SongsCatalogSettings {
  QString mode = QStringLiteral("ALL");  // "ALL" when the church shows the whole catalogue
  std::optional<QString> language;
  QList<SongLanguageCount> languages;

  // Mode "ALL", no language, no languages.
  static SongsCatalogSettings fallback() { return {}; }
  bool operator==(const SongsCatalogSettings&) const = default;
};

struct OnlineCatalogState {
  QList<Song> songs;  // in title order
  qint64 total = 0;
  bool complete = false;  // every page is loaded

  bool operator==(const OnlineCatalogState&) const = default;
};

// One page of the online catalogue.
struct SongsOnlinePage {
  QList<Song> songs;
  qint64 total = 0;
  bool hasMore = false;
  std::optional<QString> nextCursor;

  bool operator==(const SongsOnlinePage&) const = default;
};

}  // namespace halvoren
