// SongsSyncPage: one page of the server's song catalogue sync, as the offline catalogue hands it to
// SongsDao::applyPages — the songs and arrangements written, and what the server removed.
//
//   SongsSyncPage page{.songs = {AppSongsCompanion::insert(slug, title, u"ru"_s, u"WORKSPACE"_s)},
//                      .removedArrangementIds = {17}};
//
// Song rows carry only the columns a sync writes, so an existing row keeps its summary columns. A plain value
// type.
#pragma once

#include "app/core/storage/db/app_database_tables.h"
#include "app/core/storage/db/tables/app_song_arrangements.h"
#include "app/core/storage/db/tables/app_songs.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

namespace halvoren {

struct SongsSyncPage {
  QList<AppSongsCompanion> songs;
  QList<AppSongArrangementsCompanion> arrangements;
  QStringList removedSongSlugs;
  QList<qint64> removedArrangementIds;

  bool operator==(const SongsSyncPage&) const = default;
};

}  // namespace halvoren
