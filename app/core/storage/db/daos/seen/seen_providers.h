// The seen-events and ideas data access objects of the live database, one each for the process.
//
//   std::shared_ptr<SeenEventsDao> seen = ref.watch(seenEventsDaoProvider);
//   std::shared_ptr<IdeasDao> ideas = ref.watch(ideasDaoProvider);
//
// Keep-alive; UI thread only.
#pragma once

#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

class IdeasDao;
class SeenEventsDao;

extern const foundation::Provider<std::shared_ptr<SeenEventsDao>> seenEventsDaoProvider;

extern const foundation::Provider<std::shared_ptr<IdeasDao>> ideasDaoProvider;

}  // namespace halvoren
