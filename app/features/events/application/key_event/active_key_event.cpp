#include "app/features/events/application/key_event/active_key_event.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/global_redirect_inputs.h"
#include "app/features/events/data/events_repository.h"
#include "app/features/events/domain/events_exception.h"
#include "app/features/home/domain/module_availability.h"
#include "app/features/home/domain/module_id.h"

#include "foundation/async/clock.h"
#include "foundation/di/clock_provider.h"

#include <QtCore/QDate>

#include <algorithm>

namespace halvoren {

namespace {

QDate localDay(const foundation::DateTime& instant) { return instant.toLocal().date(); }

}  // namespace

std::optional<Event> activeKeyEvent(const QList<Event>& events, const foundation::DateTime& now) {
  const QDate today = localDay(now);
  std::optional<Event> best;
  for (const Event& event : events) {
    if (!event.isKeyEvent || event.status != QStringLiteral("PUBLISHED")) continue;
    const QDate first = localDay(event.startsOn);
    if (first > today || localDay(event.endsOn) < today) continue;
    if (!best) {
      best = event;
      continue;
    }
    const QDate bestFirst = localDay(best->startsOn);
    if (first < bestFirst || (first == bestFirst && event.id < best->id)) best = event;
  }
  return best;
}

ActiveKeyEventController::ActiveKeyEventController(foundation::Ref& ref) {
  // Every value watched here recomputes the key event when it changes: the session, then the module flags.
  const AuthState session = ref.watch(authStateControllerProvider);
  if (session.kind() != AuthState::Kind::Authenticated) return;
  const std::optional<QString> module = backendModuleFor(ModuleId::events);
  if (!module) return;
  const bool present = ref.watch(isWireModulePresentProvider(*module));
  const bool available = ref.watch(isWireModuleAvailableProvider(*module));
  enabled_ = present && available;
}

QCoro::Task<std::optional<Event>> ActiveKeyEventController::build() {
  if (!enabled_) co_return std::nullopt;
  const foundation::Ref ref = this->ref();
  std::shared_ptr<EventsRepository> repository = ref.read(eventsRepositoryProvider);
  std::shared_ptr<foundation::Clock> clock = ref.read(foundation::clockProvider);
  QList<Event> events;
  try {
    events = co_await repository->listPublishedEvents();
  } catch (const EventsException&) {
    // The key event is a convenience: without the list there is none, and nothing is said.
    co_return std::nullopt;
  }
  co_return activeKeyEvent(events, clock->now().toLocal());
}

const foundation::AsyncNotifierProvider<ActiveKeyEventController> activeKeyEventControllerProvider =
    foundation::AsyncNotifierProvider<ActiveKeyEventController>::keepAlive(
        QStringLiteral("activeKeyEventControllerProvider"));

KeyEventWentHome::KeyEventWentHome(foundation::Ref& ref)
    : StateNotifier(QList<qint64>{}, foundation::NotifyPolicy::Always) {
  // A new session (sign-in, sign-out, another workspace) starts with nobody gone home.
  ref.watch(authStateControllerProvider);
}

void KeyEventWentHome::markWentHome(qint64 eventId) {
  QList<qint64> next = state();
  if (!next.contains(eventId)) next.append(eventId);
  setState(std::move(next));
}

const foundation::NotifierProvider<KeyEventWentHome> keyEventWentHomeProvider =
    foundation::NotifierProvider<KeyEventWentHome>::keepAlive(QStringLiteral("keyEventWentHomeProvider"));

bool markKeyEventLeftByBack(foundation::ProviderContainer& container) {
  const std::shared_ptr<foundation::Router> router = container.read(appRouterProvider);
  const std::optional<qint64> keyEvent = container.read(activeKeyEventIdProvider);
  if (!keyEvent || !router || router->pages().size() != 1 ||
      router->location() != AppRoutes::eventPagePath(*keyEvent))
    return false;
  container.read(keyEventWentHomeProvider.notifier())->markWentHome(*keyEvent);
  return true;
}

}  // namespace halvoren
