// The key event: a workspace may mark an event (a conference the whole church attends) as its key event;
// while it runs, "/home" leads to its page, the church tab shows a banner for it, and its page offers the
// way back home. activeKeyEvent picks the running one from a list of events; ActiveKeyEventController holds
// it for the session, and KeyEventWentHome remembers, in memory only, the key events the member went home
// from.
//
//   std::optional<Event> running = activeKeyEvent(events, clock.now().toLocal());
//   ref.watch(activeKeyEventControllerProvider);                         // AsyncValue<std::optional<Event>>
//   container.read(keyEventWentHomeProvider.notifier())->markWentHome(42);
//
// The controller is computed again only when the session or the events module's presence or availability
// changes (no timer): a client left running past midnight keeps the key event of the day it was computed.
// Both providers are kept for the container's life. UI thread only; activeKeyEvent is pure.
#pragma once

#include "app/features/events/domain/event.h"

#include "foundation/di/async_notifier.h"
#include "foundation/di/async_notifier_provider.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/state_notifier.h"
#include "foundation/time/date_time.h"

#include <QtCore/QList>

#include <optional>

namespace halvoren {

// The running key event at `now` (its local calendar day decides): a PUBLISHED event marked as key whose
// first and last local days enclose today, the one that started first, then the lower id.
std::optional<Event> activeKeyEvent(const QList<Event>& events, const foundation::DateTime& now);

class ActiveKeyEventController : public foundation::AsyncNotifier<std::optional<Event>> {
 public:
  explicit ActiveKeyEventController(foundation::Ref& ref);
  QCoro::Task<std::optional<Event>> build() override;

 private:
  bool enabled_ = false;
};

extern const foundation::AsyncNotifierProvider<ActiveKeyEventController> activeKeyEventControllerProvider;

// The ids of the key events the member went home from this session, in the order they were marked.
class KeyEventWentHome : public foundation::StateNotifier<QList<qint64>> {
 public:
  explicit KeyEventWentHome(foundation::Ref& ref);
  // Replaces the state by one holding `eventId` too; listeners are told even when it was there already.
  void markWentHome(qint64 eventId);
};

extern const foundation::NotifierProvider<KeyEventWentHome> keyEventWentHomeProvider;

// The running key event's page stands for home: when the app router shows only that page, stepping back from
// it is going home, as its Home button does ("/home" would lead straight back to the page). Marks the event
// in that case, before the back action goes to "/home"; true when it did.
bool markKeyEventLeftByBack(foundation::ProviderContainer& container);

}  // namespace halvoren
