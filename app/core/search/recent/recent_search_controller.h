// RecentSearchController: the recent searches in memory, restored once from the store when created and
// written back (not awaited, failures ignored) on every change.
//
//   auto recent = container.read(recentSearchControllerProvider.notifier());
//   recent->rememberQuery(u"budget"_s);   // after a search that found something
//   recent->rememberHit(hit);             // when a hit is opened
//
// The restore never overwrites what was remembered before it finished. The session reset clears the store
// and discards this controller (registerRecentSearchReset). Kept alive; UI thread only. Needs kvDaoProvider.
#pragma once

#include "app/core/search/recent/recent_search_state.h"

#include "foundation/di/notifier_provider.h"
#include "foundation/reactive/state_notifier.h"

#include "foundation/async/task.h"

#include <memory>

namespace halvoren {

class RecentSearchStore;
class SessionResetRegistry;

class RecentSearchController : public foundation::StateNotifier<RecentSearchState> {
 public:
  explicit RecentSearchController(foundation::Ref& ref);
  explicit RecentSearchController(std::shared_ptr<RecentSearchStore> store);

  void rememberQuery(const QString& query);
  void rememberHit(const SearchHit& hit);

 private:
  QCoro::Task<> restore();

  std::shared_ptr<RecentSearchStore> store_;
};

extern const foundation::NotifierProvider<RecentSearchController> recentSearchControllerProvider;

// Adds the reset's step for the recent searches: clear the store, then discard the controller.
void registerRecentSearchReset(SessionResetRegistry& registry);

}  // namespace halvoren
