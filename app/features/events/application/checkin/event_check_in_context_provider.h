// eventCheckInContextProvider: what the signed-in member may do at an event's check-in desk, asked from the
// server; eventCheckInAllowed tells whether its value lets them check people in.
//
//   scope_.watch(eventCheckInContextProvider(eventId), [this](const AsyncValue<EventCheckInContext>& v) { … });
//
// Asks nothing while signed out (fails `unauthorized`). A family by event id, auto-disposed. UI thread only.
#pragma once

#include "app/features/events/domain/checkin/event_check_in_context.h"

#include "foundation/di/family.h"
#include "foundation/di/future_provider.h"
#include "foundation/reactive/async_value.h"

namespace halvoren {

extern const foundation::FutureFamily<EventCheckInContext, qint64> eventCheckInContextProvider;

// True only for a loaded context that allows scanning (loading and failures: false).
bool eventCheckInAllowed(const foundation::AsyncValue<EventCheckInContext>& context);

}  // namespace halvoren
