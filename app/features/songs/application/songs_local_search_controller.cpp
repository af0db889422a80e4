#include "app/features/songs/application/songs_local_search_controller.h"

#include "app/features/songs/application/songs_search_memory.h"
#include "app/features/songs/data/song_library.h"
#include "app/features/songs/data/songs_offline_repository.h"
#include "app/features/songs/domain/sheet/song_lyrics_index.h"
#include "app/features/songs/domain/sheet/song_match_section.h"
#include "app/features/songs/domain/sheet/song_snippet.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QHash>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const foundation::Provider<std::shared_ptr<SongsSearchMemory>> songsLocalSearchMemoryProvider =
    foundation::Provider<std::shared_ptr<SongsSearchMemory>>::autoDispose(
        u"songsLocalSearchMemoryProvider"_s,
        [](foundation::Ref&) { return std::make_shared<SongsSearchMemory>(); });

SongsSearchState loadingState(const QString& query) {
  SongsSearchState state;
  state.query = query;
  state.loading = true;
  return state;
}

SongSearchHit hitOf(const Song& song, const QString& matchedIn, const QString& lyrics, const QString& query) {
  SongSearchHit hit;
  hit.song = song;
  hit.matchedIn = matchedIn;
  if (matchedIn == u"LYRICS"_s) hit.snippet = buildSongLyricsSnippet(lyrics, query);
  return hit;
}

}  // namespace

SongsLocalSearch::SongsLocalSearch(foundation::Ref& ref)
    : StateNotifier(SongsSearchState::empty()),
      container_(&ref.container()),
      memory_(ref.watch(songsLocalSearchMemoryProvider)),
      clock_(ref.watch(foundation::clockProvider)) {
  ref.watch(songsSearchListDataProvider);
  if (!memory_->query.isEmpty()) {
    setState(loadingState(memory_->query));
    schedule(foundation::Duration(0));
  }
}

void SongsLocalSearch::onDispose() { timer_.cancel(); }

void SongsLocalSearch::setQuery(const QString& query) {
  const QString q = clampSongsSearchQuery(query.trimmed());
  if (q == memory_->query) return;
  memory_->query = q;
  if (q.isEmpty()) {
    timer_.cancel();
    ++generation_;
    setState(SongsSearchState::empty());
    return;
  }
  setState(loadingState(q));
  schedule(kDebounce);
}

void SongsLocalSearch::schedule(foundation::Duration delay) {
  timer_.cancel();
  const int generation = ++generation_;
  timer_ = clock_->singleShot(delay, [this, generation, alive = lifetimeToken()] {
    if (!alive) return;
    foundation::spawn(run(this, alive, memory_->query, generation), u"[SongsLocalSearch]"_s);
  });
}

QCoro::Task<> SongsLocalSearch::run(SongsLocalSearch* self, foundation::LifetimeToken alive, QString query,
                                    int generation) {
  foundation::ProviderContainer* container = self->container_;
  QList<SongSearchHit> hits;
  try {
    hits = co_await hitsFor(container, container->read(songsSearchListDataProvider), query);
  } catch (...) {
    hits.clear();  // a failed lookup is no hits
  }
  if (!alive || generation != self->generation_) co_return;
  SongsSearchState state;
  state.query = query;
  state.hits = hits;
  self->setState(state);
}

QCoro::Task<QList<SongSearchHit>> SongsLocalSearch::hitsFor(foundation::ProviderContainer* container,
                                                            std::optional<SongsSearchListData> data,
                                                            QString query) {
  QList<SongSearchHit> hits;
  const QString folded = songLyricsSearchQuery(query);
  if (!data || folded.isEmpty() || data->source == SongsSourceKind::online) co_return hits;

  if (data->source == SongsSourceKind::offline) {
    QHash<QString, Song> bySlug;
    for (const Song& song : data->songs) {
      if (song.slug) bySlug.insert(*song.slug, song);
    }
    if (bySlug.isEmpty()) co_return hits;
    std::shared_ptr<SongsOfflineRepository> offline = container->read(songsOfflineRepositoryProvider);
    const QList<QString> slugs = bySlug.keys();
    const QList<SongLyricsHit> records =
        co_await offline->searchLyrics(folded, QSet<QString>(slugs.begin(), slugs.end()));
    for (const SongLyricsHit& record : records) {
      const auto it = bySlug.constFind(record.slug);
      if (it == bySlug.cend()) continue;
      const QString matchedIn =
          songLocalMatchedIn(folded, it->author, record.firstLine, record.originalTitle, it->title);
      hits.append(hitOf(*it, matchedIn, record.lyrics, folded));
    }
    co_return hits;
  }

  const QHash<qint64, SongLyricsSearchIndex> index =
      co_await container->future(songsBundledLyricsIndexProvider);
  for (const Song& song : data->songs) {
    if (hits.size() >= kMaxHits) break;
    const auto it = index.constFind(song.id);
    if (it == index.cend()) continue;
    if (!songSearchFold(it->text).contains(folded)) continue;
    const QString matchedIn =
        songLocalMatchedIn(folded, song.author, it->firstLine, std::nullopt, song.title);
    hits.append(hitOf(song, matchedIn, it->text, folded));
  }
  co_return hits;
}

const foundation::NotifierProvider<SongsLocalSearch> songsLocalSearchProvider =
    foundation::NotifierProvider<SongsLocalSearch>::autoDispose(u"songsLocalSearchProvider"_s);

}  // namespace halvoren
