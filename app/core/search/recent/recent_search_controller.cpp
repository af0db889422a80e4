#include "app/core/search/recent/recent_search_controller.h"

#include "app/core/search/recent/recent_search_rules.h"
#include "app/core/search/recent/recent_search_store.h"
#include "app/core/session/session_reset_registry.h"

#include "foundation/async/spawn.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// Persisting is started and not awaited; neither a failure of the write nor of starting it reaches the
// caller.
template <typename Start>
void persist(Start start) {
  try {
    foundation::spawn(
        [start = std::move(start)]() -> QCoro::Task<> {
          try {
            co_await start();
          } catch (...) {
          }
        },
        u"[RecentSearch]"_s);
  } catch (...) {
  }
}

QCoro::Task<> clearRecentSearches(foundation::ProviderContainer& container) {
  try {
    co_await container.read(recentSearchStoreProvider)->clear();
  } catch (...) {
    // The key-value table is emptied by the local data step anyway; the controller must still go.
  }
  container.invalidate(recentSearchControllerProvider);
}

}  // namespace

RecentSearchController::RecentSearchController(foundation::Ref& ref)
    : RecentSearchController(ref.read(recentSearchStoreProvider)) {}

RecentSearchController::RecentSearchController(std::shared_ptr<RecentSearchStore> store)
    : StateNotifier(RecentSearchState{}), store_(std::move(store)) {
  foundation::spawn(restore(), u"[RecentSearch]"_s);
}

QCoro::Task<> RecentSearchController::restore() {
  const auto alive = lifetimeToken();
  const auto store = store_;
  RecentSearchState restored;
  try {
    restored = co_await store->read();
  } catch (...) {
    co_return;
  }
  if (!alive) co_return;
  if (state().isEmpty()) setState(std::move(restored));
}

void RecentSearchController::rememberQuery(const QString& query) {
  auto next = rememberRecentQuery(state().queries, query);
  if (!next) return;
  RecentSearchState updated = state();
  updated.queries = *next;
  setState(updated);
  persist([store = store_, queries = *next] { return store->writeQueries(queries); });
}

void RecentSearchController::rememberHit(const SearchHit& hit) {
  RecentSearchState updated = state();
  updated.entities = rememberRecentEntity(updated.entities, RecentSearchEntity::fromHit(hit));
  setState(updated);
  persist([store = store_, entities = updated.entities] { return store->writeEntities(entities); });
}

void registerRecentSearchReset(SessionResetRegistry& registry) {
  registry.add(SessionResetStep::recentSearchState, u"recentSearch"_s,
               [](foundation::ProviderContainer& container) { return clearRecentSearches(container); });
}

const foundation::NotifierProvider<RecentSearchController> recentSearchControllerProvider =
    foundation::NotifierProvider<RecentSearchController>::keepAlive(
        QStringLiteral("recentSearchControllerProvider"));

}  // namespace halvoren
