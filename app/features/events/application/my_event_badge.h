// The member's badge of one event, also without a connection:
// - eventBadgeStoreProvider (event_badge_store.h): the offline copies in the local key-value table;
// - myEventBadgeProvider(eventId): the badge from the server, stored as the event's offline copy; when the
//   server cannot be reached or fails, the stored copy, else that failure. When the server says the member
//   is not (or no longer) a participant, the copy is deleted and the refusal shown: a withdrawn badge must
//   not keep opening the desk.
//
//   scope_.watch(myEventBadgeProvider(eventId), [this](const AsyncValue<EventBadge>& v) { show(v); });
//
// Fetched again each time a watcher comes after the last one left (auto-dispose). UI thread only.
#pragma once

#include "app/features/events/data/event_badge_store.h"
#include "app/features/events/data/events_repository.h"
#include "app/features/events/domain/event_badge.h"

#include "foundation/di/family.h"
#include "foundation/di/future_provider.h"
#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

// The fetch with its fallback, given the repository and the store.
QCoro::Task<EventBadge> fetchMyEventBadge(std::shared_ptr<EventsRepository> repository,
                                          std::shared_ptr<const EventBadgeStore> store, qint64 eventId,
                                          bool signedIn);

extern const foundation::FutureFamily<EventBadge, qint64> myEventBadgeProvider;

}  // namespace halvoren
