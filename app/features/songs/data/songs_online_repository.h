// SongsOnlineRepository: the song operations against the server — a song with its arrangements, the search
// with its matches beyond the filters, the church's catalogue settings, the pages of the online catalogue and
// the save of an edited arrangement as the church's own.
//
//   auto online = ref.watch(songsOnlineRepositoryProvider);
//   Song song = co_await online->fetchSong(u"amazing-grace"_s);
//   SongsSearchPage page = co_await online->searchSongs(true, u"ru"_s, u"благодать"_s, std::nullopt, false);
//   SongArrangement saved = co_await online->saveArrangementEdit(draft, slug, target);
//
// The HTTP layer's failures pass through unchanged (read them with song_api_error.h); a reply without a body
// fails with an Error naming the path. A failed default switch after a saved edit is a
// SongArrangementDefaultFailed. Keeps no state. UI thread only.
#pragma once

#include "app/features/songs/domain/song.h"
#include "app/features/songs/domain/song_arrangement.h"
#include "app/features/songs/domain/songs_catalog_settings.h"
#include "app/features/songs/domain/songs_search_state.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren::api {
class SongsApi;
}  // namespace halvoren::api

namespace halvoren {

class SongsOnlineRepository {
 public:
  static constexpr int kSearchPageSize = 50;
  static constexpr int kCatalogPageSize = 100;

  explicit SongsOnlineRepository(std::shared_ptr<api::SongsApi> api);

  QCoro::Task<Song> fetchSong(QString slug);
  // In server order.
  QCoro::Task<QList<SongArrangement>> fetchArrangements(QString slug);
  // The first page of 50 only.
  QCoro::Task<SongsSearchPage> searchSongs(bool activeOnly, std::optional<QString> language, QString query,
                                           std::optional<QString> theme, bool hasChords);
  QCoro::Task<SongsCatalogSettings> fetchCatalogSettings();
  // 100 songs sorted by title.
  QCoro::Task<SongsOnlinePage> fetchPage(bool activeOnly, std::optional<QString> language, bool withChords,
                                         std::optional<QString> cursor);
  // Fork (create) or patch (only the changed fields; nothing sent when none changed), then make it the
  // church's default unless it already is. The result is marked as the default.
  QCoro::Task<SongArrangement> saveArrangementEdit(SongArrangementDraft draft, QString slug,
                                                   SongEditTarget target);

 private:
  std::shared_ptr<api::SongsApi> api_;
};

// Keep-alive, over the shared HTTP client.
extern const foundation::Provider<std::shared_ptr<SongsOnlineRepository>> songsOnlineRepositoryProvider;

}  // namespace halvoren
