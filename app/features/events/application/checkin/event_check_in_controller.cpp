#include "app/features/events/application/checkin/event_check_in_controller.h"

#include "app/features/events/data/checkin/event_check_in_repository.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/spawn.h"

#include <utility>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kCheckInArea = u"[CheckIn]"_s;

// A fault that is no events failure (none of the server's refusals) still ends the attempt: the desk shows
// the generic failure and Continue lets the volunteer try again, rather than waiting for ever.
CheckInFailed checkInFailedOtherwise(const std::exception& e) {
  foundation::debugPrint(kCheckInArea + u" the attempt failed: "_s + QString::fromUtf8(e.what()));
  return CheckInFailed{.reason = EventsErrorReason::unknown};
}

}  // namespace

EventCheckInController::EventCheckInController(foundation::Ref& ref, qint64 eventId)
    : StateNotifier(std::nullopt, foundation::NotifyPolicy::Always),
      container_(&ref.container()),
      eventId_(eventId) {}

void EventCheckInController::start(Operation operation) {
  setState(CheckInAttempt(CheckInPending{}));
  foundation::spawn(runCheckIn(std::move(operation)), kCheckInArea);
}

QCoro::Task<> EventCheckInController::runCheckIn(Operation operation) {
  const foundation::LifetimeToken alive = lifetimeToken();
  std::optional<EventCheckInResult> result;
  std::optional<CheckInFailed> failure;
  try {
    std::shared_ptr<EventCheckInRepository> repository = container_->read(eventCheckInRepositoryProvider);
    result = co_await operation(*repository);
  } catch (const EventsException& e) {
    failure = CheckInFailed::from(e);
  } catch (const std::exception& e) {
    failure = checkInFailedOtherwise(e);
  }
  if (!alive) co_return;
  if (result) {
    setState(CheckInAttempt(CheckInVerdictReceived{std::move(*result)}));
  } else {
    setState(CheckInAttempt(std::move(*failure)));
  }
}

QCoro::Task<> EventCheckInController::runRevoke(std::optional<QString> displayName, qint64 participantId,
                                                EventCheckInScope scope, std::optional<qint64> sessionId) {
  const foundation::LifetimeToken alive = lifetimeToken();
  std::optional<CheckInFailed> failure;
  try {
    std::shared_ptr<EventCheckInRepository> repository = container_->read(eventCheckInRepositoryProvider);
    co_await repository->revokeCheckIn(eventId_, participantId, scope, sessionId);
  } catch (const EventsException& e) {
    failure = CheckInFailed::from(e);
  } catch (const std::exception& e) {
    failure = checkInFailedOtherwise(e);
  }
  if (!alive) co_return;
  if (failure) {
    setState(CheckInAttempt(std::move(*failure)));
  } else {
    setState(CheckInAttempt(CheckInRevoked{std::move(displayName)}));
  }
}

void EventCheckInController::scan(QString payload, QList<EventCheckInTarget> targets) {
  const qint64 eventId = eventId_;
  start([eventId, payload = std::move(payload), targets = std::move(targets)](EventCheckInRepository& repo) {
    return repo.scanBadge(eventId, payload, targets);
  });
}

void EventCheckInController::confirmTarget(qint64 participantId, EventCheckInTarget target) {
  const qint64 eventId = eventId_;
  start([eventId, participantId, target = std::move(target)](EventCheckInRepository& repo) {
    return repo.confirmCheckInTarget(eventId, participantId, target);
  });
}

void EventCheckInController::registerAndCheckIn(qint64 participantId, qint64 sessionId) {
  const qint64 eventId = eventId_;
  start([eventId, participantId, sessionId](EventCheckInRepository& repo) {
    return repo.registerAndCheckIn(eventId, participantId, sessionId);
  });
}

void EventCheckInController::checkInManually(qint64 participantId, EventCheckInScope scope,
                                             std::optional<qint64> sessionId) {
  const qint64 eventId = eventId_;
  start([eventId, participantId, scope, sessionId](EventCheckInRepository& repo) {
    return repo.checkInManually(eventId, participantId, scope, sessionId);
  });
}

void EventCheckInController::revoke(std::optional<QString> displayName, qint64 participantId,
                                    EventCheckInScope scope, std::optional<qint64> sessionId) {
  setState(CheckInAttempt(CheckInPending{}));
  foundation::spawn(runRevoke(std::move(displayName), participantId, scope, sessionId), kCheckInArea);
}

void EventCheckInController::dismiss() { setState(std::nullopt); }

const foundation::NotifierFamily<EventCheckInController, qint64> eventCheckInControllerProvider =
    foundation::NotifierFamily<EventCheckInController, qint64>::autoDispose(
        u"eventCheckInControllerProvider"_s);

}  // namespace halvoren
