// AppSearchController: the client's one global search. Every search field writes its text here, the scope
// bar changes the scope, the results panel shows the groups.
//
//   auto search = container.read(appSearchControllerProvider.notifier());
//   search->setQuery(u"budget"_s);    // local sources at once, remote ones 250 ms after the last change
//   search->setScope(SearchScope::songs);
//   search->clear();                  // query "", same scope, no groups; pending work dropped
//
// For each query or scope it picks the allowed sources of searchSourcesProvider (read once per search, not
// watched), runs the local ones at once and the remote ones after a 250 ms pause, merges what arrives and
// drops every answer of an older query (a generation counter). Queries that found something are remembered
// in the recent searches. When the available scopes stop including the active scope it falls back to
// `everywhere`.
//
// Auto-dispose: lives while a field, the scope bar or the panel watches it. Needs clockProvider,
// searchSourcesProvider, searchScopeAvailabilityProvider and recentSearchControllerProvider. UI thread only.
#pragma once

#include "app/core/search/controller/search_state.h"
#include "app/core/search/model/search_source.h"

#include "foundation/async/duration.h"
#include "foundation/async/timer.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/reactive/state_notifier.h"

#include <memory>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class RecentSearchController;

class AppSearchController : public foundation::StateNotifier<SearchState> {
 public:
  static constexpr int kSourceLimit = 20;
  static constexpr foundation::Duration kRemoteDebounce = std::chrono::milliseconds(250);

  explicit AppSearchController(foundation::Ref& ref);
  ~AppSearchController() override;

  void setQuery(const QString& query);
  void setScope(SearchScope scope);
  void clear();

 protected:
  void onDispose() override;

 private:
  void restart(const QString& query, SearchScope scope);
  void cancelPending();
  SearchSourceList allowedSources(SearchScope scope) const;
  QCoro::Task<> runBatch(SearchSourceList sources, QString query, qint64 generation, bool remote);
  void publish(const QList<SearchResultGroup>& batch, qint64 generation, bool remote);

  foundation::ProviderContainer& container_;
  std::shared_ptr<foundation::Clock> clock_;
  foundation::Timer debounce_;
  qint64 generation_ = 0;
  std::optional<qint64> lastPublished_;
  bool disposed_ = false;
  foundation::Subscription availability_;
};

extern const foundation::NotifierProvider<AppSearchController> appSearchControllerProvider;

}  // namespace halvoren
