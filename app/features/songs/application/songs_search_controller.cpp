#include "app/features/songs/application/songs_search_controller.h"

#include "app/features/songs/application/songs_local_search_controller.h"
#include "app/features/songs/application/songs_search_inputs.h"
#include "app/features/songs/application/songs_search_memory.h"
#include "app/features/songs/data/songs_online_repository.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const foundation::Provider<std::shared_ptr<SongsSearchMemory>> songsSearchMemoryProvider =
    foundation::Provider<std::shared_ptr<SongsSearchMemory>>::autoDispose(
        u"songsSearchMemoryProvider"_s,
        [](foundation::Ref&) { return std::make_shared<SongsSearchMemory>(); });

SongsSearchState loadingState(const QString& query, bool showingAll) {
  SongsSearchState state;
  state.query = query;
  state.loading = true;
  state.showingAll = showingAll;
  return state;
}

bool hasAnyTheme(const Song& song, const QSet<QString>& themes) {
  for (const QString& theme : song.themes) {
    if (themes.contains(theme)) return true;
  }
  return false;
}

}  // namespace

SongsSearch::SongsSearch(foundation::Ref& ref)
    : StateNotifier(SongsSearchState::empty()),
      container_(&ref.container()),
      memory_(ref.watch(songsSearchMemoryProvider)),
      filters_(ref.watch(songsSearchFiltersProvider)),
      clock_(ref.watch(foundation::clockProvider)),
      online_(ref.watch(songsOnlineRepositoryProvider)) {
  if (!memory_->query.isEmpty()) {
    setState(loadingState(memory_->query, false));
    schedule(foundation::Duration(0));
  }
}

void SongsSearch::onDispose() { timer_.cancel(); }

void SongsSearch::setQuery(const QString& query) {
  const QString q = clampSongsSearchQuery(query.trimmed());
  if (q == memory_->query) return;
  memory_->query = q;
  memory_->showAll = false;
  if (q.isEmpty()) {
    timer_.cancel();
    ++generation_;
    setState(SongsSearchState::empty());
    return;
  }
  setState(loadingState(q, false));
  schedule(kDebounce);
}

void SongsSearch::showAll() {
  if (memory_->showAll || memory_->query.isEmpty()) return;
  memory_->showAll = true;
  setState(loadingState(memory_->query, true));
  schedule(foundation::Duration(0));
}

void SongsSearch::schedule(foundation::Duration delay) {
  timer_.cancel();
  const int generation = ++generation_;
  timer_ = clock_->singleShot(delay, [this, generation, alive = lifetimeToken()] {
    if (!alive) return;
    foundation::spawn(run(this, alive, memory_->query, generation), u"[SongsSearch]"_s);
  });
}

QCoro::Task<> SongsSearch::run(SongsSearch* self, foundation::LifetimeToken alive, QString query,
                               int generation) {
  const SongsSearchFilters filters = self->filters_;
  const bool showingAll = self->memory_->showAll;
  std::shared_ptr<SongsOnlineRepository> online = self->online_;

  std::optional<QString> theme;
  std::optional<QString> language;
  bool activeOnly = filters.activeOnly;
  bool withChords = false;
  if (showingAll) {
    if (filters.scopeToggleAvailable) activeOnly = false;
  } else {
    if (filters.themes.size() == 1) theme = *filters.themes.cbegin();
    language = filters.language;
    withChords = filters.withChords;
  }

  SongsSearchPage page;
  bool failed = false;
  try {
    page = co_await online->searchSongs(activeOnly, language, query, theme, withChords);
  } catch (...) {
    failed = true;
  }
  if (!alive || generation != self->generation_) co_return;

  SongsSearchState state;
  state.query = query;
  if (failed) {
    self->memory_->showAll = false;
    state.failed = true;
    self->setState(state);
    co_return;
  }
  if (showingAll) {
    state.showingAll = true;
    state.hits = page.hits;
    self->setState(state);
    co_return;
  }
  QList<SongSearchHit> outside;
  if (theme || filters.themes.isEmpty()) {
    state.hits = page.hits;
  } else {
    for (const SongSearchHit& hit : page.hits) {
      if (hasAnyTheme(hit.song, filters.themes)) {
        state.hits.append(hit);
      } else {
        outside.append(hit);
      }
    }
  }
  state.beyondTotal = page.beyondTotal + outside.size();
  state.beyondHits = page.beyondHits + outside;
  self->setState(state);
}

const foundation::NotifierProvider<SongsSearch> songsSearchProvider =
    foundation::NotifierProvider<SongsSearch>::autoDispose(u"songsSearchProvider"_s);

void dispatchSongsSearchQuery(foundation::ProviderContainer& container, const QString& query) {
  const std::optional<SongsSearchListData> data = container.read(songsSearchListDataProvider);
  const bool online = data && data->source == SongsSourceKind::online;
  container.read(songsSearchProvider.notifier())->setQuery(online ? query : QString());
  container.read(songsLocalSearchProvider.notifier())->setQuery(online ? QString() : query);
}

void dispatchSongsSearchQuery(foundation::Ref& ref, const QString& query) {
  dispatchSongsSearchQuery(ref.container(), query);
}

}  // namespace halvoren
