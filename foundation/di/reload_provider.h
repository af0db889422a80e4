// reloadProvider: invalidates a future, stream or async-notifier provider (or one member of a family) and
// completes once its new build has an outcome. A failed build is not raised: whoever watches the provider
// shows it. What a pull-to-refresh that must wait for the new value awaits.
//
//   pull->setOnRefresh([c] { return foundation::reloadProvider(c, publishedEventsProvider); });
//   co_await foundation::reloadProvider(c, calendarEventProvider(eventId));
//
// UI thread only; the container must outlive the task. The provider is copied into the task.
#pragma once

#include "foundation/di/provider_container.h"

#include "foundation/async/task.h"

namespace halvoren::foundation {

template <typename P>
QCoro::Task<> reloadProvider(ProviderContainer* container, P provider) {
  container->invalidate(provider);
  try {
    co_await container->future(provider);
  } catch (...) {
  }
}

}  // namespace halvoren::foundation
