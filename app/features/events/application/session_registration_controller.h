// SessionRegistrationController: signs the member up for one session of an event, or cancels the sign-up,
// and refreshes what the sign-up changes. One per (event, session), auto-disposed when nothing watches it.
//
//   auto controller = container.read(sessionRegistrationControllerProvider({eventId, sessionId}).notifier());
//   EventSessionRegistrationResult r = co_await controller->registerForSession();   // or cancel()
//
// Its state holds no value: loading while a call runs, done after a success, and the call's EventsException
// after a refusal (which is also thrown to the caller). Whatever the outcome, the event's schedule and the
// member's schedule are invalidated, so seat counts and sign-ups are fetched anew — a sign-up that the server
// recorded despite a failed reply still shows. Nothing is changed locally before the server answers. The
// repository is read when the call starts. Calls for different sessions run independently. UI thread only.
#pragma once

#include "app/features/events/domain/event_my_schedule.h"

#include "foundation/async/task.h"
#include "foundation/di/async_notifier.h"
#include "foundation/di/async_notifier_provider.h"
#include "foundation/di/family.h"
#include "foundation/di/family_key.h"

#include <tuple>

namespace halvoren {

// The controller's value: nothing beyond "the last call finished" (std::monostate cannot be a task's value).
struct SessionRegistrationIdle {
  bool operator==(const SessionRegistrationIdle&) const = default;
};

struct SessionRegistrationKey {
  qint64 eventId = 0;
  qint64 sessionId = 0;
  bool operator==(const SessionRegistrationKey&) const = default;
};

inline size_t qHash(const SessionRegistrationKey& key, size_t seed = 0) {
  return foundation::hashValue(std::make_tuple(key.eventId, key.sessionId), seed);
}

class SessionRegistrationController : public foundation::AsyncNotifier<SessionRegistrationIdle> {
 public:
  SessionRegistrationController(foundation::Ref& ref, const SessionRegistrationKey& key);

  const SessionRegistrationKey& key() const { return key_; }
  bool isLoading() const { return state().isLoading(); }

  QCoro::Task<SessionRegistrationIdle> build() override;

  // Signs up ("register" is a C++ keyword).
  QCoro::Task<EventSessionRegistrationResult> registerForSession();
  QCoro::Task<EventSessionRegistrationResult> cancel();

 private:
  QCoro::Task<EventSessionRegistrationResult> run(bool cancelling);

  SessionRegistrationKey key_;
};

extern const foundation::AsyncNotifierFamily<SessionRegistrationController, SessionRegistrationKey>
    sessionRegistrationControllerProvider;

}  // namespace halvoren
