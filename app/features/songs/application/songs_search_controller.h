// SongsSearch: the search field of the songs list against the server while the list shows the server's
// catalogue — typing is debounced by 250 ms, only the newest query's reply is shown, and the server also
// counts matches the filters hide; showAll() runs the query again without the filters.
//
//   dispatchSongsSearchQuery(ref, typed);                        // to this one or the device search
//   scope_.watch(songsSearchProvider, [this](const SongsSearchState& s) { render(s); });
//   scope_.read(songsSearchProvider.notifier())->showAll();
//
// Rebuilt (and run again) by every change of the filter record. A result for an older query, after a filter
// change or after disposal is dropped. Auto-dispose. UI thread only; timers through the injected clock.
#pragma once

#include "app/features/songs/domain/songs_search_state.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/async/timer.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/ref.h"
#include "foundation/reactive/state_notifier.h"

#include <QtCore/QString>

#include <memory>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

struct SongsSearchMemory;
class SongsOnlineRepository;

class SongsSearch : public foundation::StateNotifier<SongsSearchState> {
 public:
  static constexpr std::chrono::milliseconds kDebounce{250};

  explicit SongsSearch(foundation::Ref& ref);
  ~SongsSearch() override = default;

  void setQuery(const QString& query);
  void showAll();

 private:
  void onDispose() override;
  void schedule(foundation::Duration delay);
  static QCoro::Task<> run(SongsSearch* self, foundation::LifetimeToken alive, QString query, int generation);

  foundation::ProviderContainer* container_;
  std::shared_ptr<SongsSearchMemory> memory_;
  SongsSearchFilters filters_;
  std::shared_ptr<foundation::Clock> clock_;
  std::shared_ptr<SongsOnlineRepository> online_;
  foundation::Timer timer_;
  int generation_ = 0;
};

extern const foundation::NotifierProvider<SongsSearch> songsSearchProvider;

// The typed query to the search of the list's source: the server search for an online list, the device search
// otherwise (offline, built-in or no data yet); the other one gets the empty text.
void dispatchSongsSearchQuery(foundation::Ref& ref, const QString& query);
void dispatchSongsSearchQuery(foundation::ProviderContainer& container, const QString& query);

}  // namespace halvoren
