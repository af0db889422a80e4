// SongsLocalSearch: the search field of the songs list on the device while the list shows the downloaded
// copy or the built-in songs — lyrics matched without regard to case (Cyrillic included, ё as е), debounced
// by 120 ms, at most 50 hits, a marked snippet for matches in the lyrics only. It never reports a failure: a
// failed lookup gives no hits.
//
//   dispatchSongsSearchQuery(ref, typed);
//   scope_.watch(songsLocalSearchProvider, [this](const SongsSearchState& s) { render(s); });
//
// Rebuilt (and run again) by new list data. A result for an older query or after disposal is dropped.
// Auto-dispose. UI thread only; timers through the injected clock.
#pragma once

#include "app/features/songs/application/songs_search_inputs.h"
#include "app/features/songs/domain/songs_search_state.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/async/timer.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/ref.h"
#include "foundation/reactive/state_notifier.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

struct SongsSearchMemory;
class SongsLocalSearch : public foundation::StateNotifier<SongsSearchState> {
 public:
  static constexpr std::chrono::milliseconds kDebounce{120};
  static constexpr int kMaxHits = 50;

  explicit SongsLocalSearch(foundation::Ref& ref);
  ~SongsLocalSearch() override = default;

  void setQuery(const QString& query);

 private:
  void onDispose() override;
  void schedule(foundation::Duration delay);
  static QCoro::Task<> run(SongsLocalSearch* self, foundation::LifetimeToken alive, QString query,
                           int generation);
  static QCoro::Task<QList<SongSearchHit>> hitsFor(foundation::ProviderContainer* container,
                                                   std::optional<SongsSearchListData> data, QString query);

  foundation::ProviderContainer* container_;
  std::shared_ptr<SongsSearchMemory> memory_;
  std::shared_ptr<foundation::Clock> clock_;
  foundation::Timer timer_;
  int generation_ = 0;
};

extern const foundation::NotifierProvider<SongsLocalSearch> songsLocalSearchProvider;

}  // namespace halvoren
