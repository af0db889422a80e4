#include "app/features/events/application/session_registration_controller.h"

#include "app/features/events/application/events_providers.h"
#include "app/features/events/data/events_repository.h"

#include "foundation/di/provider_container.h"

#include <exception>
#include <optional>

namespace halvoren {

using namespace Qt::StringLiterals;

SessionRegistrationController::SessionRegistrationController(foundation::Ref&,
                                                             const SessionRegistrationKey& key)
    : key_(key) {}

QCoro::Task<SessionRegistrationIdle> SessionRegistrationController::build() {
  co_return SessionRegistrationIdle{};
}

QCoro::Task<EventSessionRegistrationResult> SessionRegistrationController::registerForSession() {
  return run(false);
}

QCoro::Task<EventSessionRegistrationResult> SessionRegistrationController::cancel() { return run(true); }

QCoro::Task<EventSessionRegistrationResult> SessionRegistrationController::run(bool cancelling) {
  const foundation::LifetimeToken alive = lifetime().token();
  const SessionRegistrationKey key = key_;
  foundation::ProviderContainer* container = &ref().container();
  const foundation::LifetimeToken containerAlive = container->lifetimeToken();
  std::shared_ptr<EventsRepository> repository = ref().read(eventsRepositoryProvider);
  setLoadingKeepingData();

  std::optional<EventSessionRegistrationResult> result;
  std::exception_ptr failure;
  try {
    // Not a conditional expression: g++ 12 miscompiles co_await inside one.
    if (cancelling)
      result = co_await repository->cancelRegistration(key.eventId, key.sessionId);
    else
      result = co_await repository->registerForSession(key.eventId, key.sessionId);
  } catch (...) {
    failure = std::current_exception();
  }

  if (alive) {
    // Any failure ends the loading state, so that the buttons come back.
    if (failure)
      setError(failure);
    else
      setData(SessionRegistrationIdle{});
  }
  // Whatever the outcome: the server may have recorded the change despite a failed reply.
  if (containerAlive) {
    container->invalidate(eventScheduleProvider(key.eventId));
    container->invalidate(eventMyScheduleProvider(key.eventId));
  }
  if (failure) std::rethrow_exception(failure);
  co_return std::move(*result);
}

const foundation::AsyncNotifierFamily<SessionRegistrationController, SessionRegistrationKey>
    sessionRegistrationControllerProvider =
        foundation::AsyncNotifierFamily<SessionRegistrationController, SessionRegistrationKey>::autoDispose(
            u"sessionRegistrationControllerProvider"_s);

}  // namespace halvoren
