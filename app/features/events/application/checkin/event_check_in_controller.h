// EventCheckInController: runs the volunteer's check-in operations at one event and holds the current
// attempt: none, pending, a verdict, a removed check-in or a failure. Operations start at once and are not
// awaited by the caller; their outcome arrives as the new state. Nothing is serialised: an operation started
// while another runs sets pending again, and whichever finishes last decides.
//
//   auto controller = container.read(eventCheckInControllerProvider(eventId).notifier());
//   controller->scan(code, targets);          // pending, then a verdict or a failure
//   controller->dismiss();                    // no attempt; a late outcome still becomes the state
//
// Every assignment notifies (two verdicts alike still rebuild the panel). An events failure becomes
// CheckInFailed with its reason; any other failure (the repository cannot be had, a fault of the client's
// own) becomes CheckInFailed `unknown` without a message, so the desk never stays pending. An outcome that
// arrives after the controller was disposed is dropped. One per event, auto-disposed. UI thread only.
#pragma once

#include "app/features/events/application/checkin/check_in_attempt.h"
#include "app/features/events/domain/checkin/event_check_in_target.h"

#include "foundation/async/task.h"
#include "foundation/di/family.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/di/ref.h"
#include "foundation/reactive/state_notifier.h"

#include <QtCore/QList>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

class EventCheckInRepository;

class EventCheckInController : public foundation::StateNotifier<std::optional<CheckInAttempt>> {
 public:
  EventCheckInController(foundation::Ref& ref, qint64 eventId);

  qint64 eventId() const { return eventId_; }

  void scan(QString payload, QList<EventCheckInTarget> targets);
  void confirmTarget(qint64 participantId, EventCheckInTarget target);
  void registerAndCheckIn(qint64 participantId, qint64 sessionId);
  void checkInManually(qint64 participantId, EventCheckInScope scope, std::optional<qint64> sessionId);
  void revoke(std::optional<QString> displayName, qint64 participantId, EventCheckInScope scope,
              std::optional<qint64> sessionId);
  void dismiss();

 private:
  using Operation = std::function<QCoro::Task<EventCheckInResult>(EventCheckInRepository&)>;
  void start(Operation operation);
  QCoro::Task<> runCheckIn(Operation operation);
  QCoro::Task<> runRevoke(std::optional<QString> displayName, qint64 participantId, EventCheckInScope scope,
                          std::optional<qint64> sessionId);

  foundation::ProviderContainer* container_;
  qint64 eventId_;
};

extern const foundation::NotifierFamily<EventCheckInController, qint64> eventCheckInControllerProvider;

}  // namespace halvoren
