#include "app/features/events/application/checkin/event_check_in_context_provider.h"

#include "app/features/events/application/events_session_gate.h"
#include "app/features/events/data/checkin/event_check_in_repository.h"
#include "app/features/events/domain/events_exception.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<EventCheckInContext> loadCheckInContext(foundation::Ref ref, qint64 eventId) {
  if (!watchEventsSession(ref)) throw EventsException(EventsErrorReason::unauthorized);
  std::shared_ptr<EventCheckInRepository> repository = ref.watch(eventCheckInRepositoryProvider);
  co_return co_await repository->getCheckInContext(eventId);
}

}  // namespace

const foundation::FutureFamily<EventCheckInContext, qint64> eventCheckInContextProvider =
    foundation::FutureFamily<EventCheckInContext, qint64>::autoDispose(u"eventCheckInContextProvider"_s,
                                                                       loadCheckInContext);

bool eventCheckInAllowed(const foundation::AsyncValue<EventCheckInContext>& context) {
  const EventCheckInContext* value = context.valueOrNull();
  return value && context.hasValue() && !context.hasError() && value->canScan();
}

}  // namespace halvoren
