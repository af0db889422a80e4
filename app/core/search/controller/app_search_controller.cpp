#include "app/core/search/controller/app_search_controller.h"

#include "app/core/search/availability/search_scope_availability.h"
#include "app/core/search/model/search_results.h"
#include "app/core/search/recent/recent_search_controller.h"
#include "app/core/search/sources/search_sources_provider.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/async/when_all.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kMinQueryLength = 2;

// One source's group; a failing source gives an empty group of its scope.
QCoro::Task<SearchResultGroup> searchOne(std::shared_ptr<SearchSource> source, QString query) {
  const SearchScope scope = source->scope();
  QList<SearchHit> hits;
  bool failed = false;
  try {
    hits = co_await source->search(query, AppSearchController::kSourceLimit);
  } catch (...) {
    failed = true;
  }
  SearchResultGroup group;
  group.scope = scope;
  if (!failed) {
    group.hasMore = hits.size() >= AppSearchController::kSourceLimit;
    group.hits = std::move(hits);
  }
  co_return group;
}

}  // namespace

QString SearchState::debugText() const {
  return u"SearchState(query: \""_s + query + u"\", scope: "_s + searchScopeName(activeScope) +
         u", groups: "_s + QString::number(groups.size()) + u", isLoading: "_s +
         (isLoading ? u"true"_s : u"false"_s) + u")"_s;
}

AppSearchController::AppSearchController(foundation::Ref& ref)
    // Every assignment is kept and announced: hits compare by scope and id only, so new results of a new
    // query can equal the old ones by == while their titles and extras differ.
    : StateNotifier(SearchState{}, foundation::NotifyPolicy::Always),
      container_(ref.container()),
      clock_(ref.read(foundation::clockProvider)) {
  ref.listen(searchScopeAvailabilityProvider,
             [this](const std::optional<QSet<SearchScope>>&, const QSet<SearchScope>& scopes) {
               if (!scopes.contains(state().activeScope)) setScope(SearchScope::everywhere);
             });
}

AppSearchController::~AppSearchController() = default;

void AppSearchController::onDispose() {
  disposed_ = true;
  debounce_.cancel();
}

void AppSearchController::setQuery(const QString& query) {
  if (query == state().query) return;
  restart(query, state().activeScope);
}

void AppSearchController::setScope(SearchScope scope) {
  if (scope == state().activeScope) return;
  restart(state().query, scope);
}

void AppSearchController::clear() {
  cancelPending();
  setState(SearchState{QString(), state().activeScope, {}, false});
}

void AppSearchController::cancelPending() {
  ++generation_;
  debounce_.cancel();
}

SearchSourceList AppSearchController::allowedSources(SearchScope scope) const {
  const QSet<SearchScope> available = container_.read(searchScopeAvailabilityProvider);
  SearchSourceList allowed;
  for (const auto& source : container_.read(searchSourcesProvider)) {
    const SearchScope s = source->scope();
    if (!available.contains(s)) continue;
    const bool inEverywhere =
        scope == SearchScope::everywhere && s != SearchScope::files && s != SearchScope::links;
    if (inEverywhere || s == scope) allowed.append(source);
  }
  return allowed;
}

void AppSearchController::restart(const QString& query, SearchScope scope) {
  cancelPending();
  const qint64 generation = generation_;
  const QString trimmed = query.trimmed();
  SearchSourceList allowed;
  if (trimmed.size() >= kMinQueryLength) allowed = allowedSources(scope);
  if (allowed.isEmpty()) {
    setState(SearchState{query, scope, {}, false});
    return;
  }
  SearchSourceList local;
  SearchSourceList remote;
  for (const auto& source : allowed) (source->isLocal() ? local : remote).append(source);

  SearchState next = state();
  next.query = query;
  next.activeScope = scope;
  next.isLoading = !remote.isEmpty();
  setState(next);

  if (!local.isEmpty()) foundation::spawn(runBatch(local, trimmed, generation, false), u"[Search]"_s);
  if (!remote.isEmpty()) {
    debounce_ = clock_->singleShot(kRemoteDebounce, [this, remote, trimmed, generation] {
      foundation::spawn(runBatch(remote, trimmed, generation, true), u"[Search]"_s);
    });
  }
}

QCoro::Task<> AppSearchController::runBatch(SearchSourceList sources, QString query, qint64 generation,
                                            bool remote) {
  const auto alive = lifetimeToken();
  std::vector<QCoro::Task<SearchResultGroup>> tasks;
  for (const auto& source : sources) tasks.push_back(searchOne(source, query));
  QList<SearchResultGroup> batch;
  try {
    batch = co_await foundation::whenAll(std::move(tasks));
  } catch (...) {
    batch.clear();  // published empty: a remote batch still clears the loading flag
  }
  if (!alive || disposed_ || generation != generation_) co_return;
  publish(batch, generation, remote);
}

void AppSearchController::publish(const QList<SearchResultGroup>& batch, qint64 generation, bool remote) {
  const QList<SearchResultGroup> base =
      lastPublished_ == generation ? state().groups : QList<SearchResultGroup>();
  lastPublished_ = generation;
  SearchState next = state();
  next.groups = mergeSearchResults(base, batch);
  if (remote) next.isLoading = false;
  setState(next);
  if (!next.groups.isEmpty()) {
    container_.read(recentSearchControllerProvider.notifier())->rememberQuery(state().query);
  }
}

const foundation::NotifierProvider<AppSearchController> appSearchControllerProvider =
    foundation::NotifierProvider<AppSearchController>::autoDispose(
        QStringLiteral("appSearchControllerProvider"));

}  // namespace halvoren
