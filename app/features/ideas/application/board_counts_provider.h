// boardCountsProvider: the number of cards per folder for the hub's folder tabs, from BoardRepository::counts.
// Fetched when first watched and again after each invalidation (the hub's pull to refresh, a successful
// submission); votes do not change it. A failure leaves the tabs without numbers.
//
//   scope_.watch(boardCountsProvider, [this](const AsyncValue<BoardCounts>& v) { showCounts(v); });
//   container.invalidate(boardCountsProvider);
//
// Auto-dispose; UI thread only.
#pragma once

#include "app/features/ideas/domain/idea_pages.h"

#include "foundation/di/future_provider.h"

namespace halvoren {

extern const foundation::FutureProvider<BoardCounts> boardCountsProvider;

}  // namespace halvoren
