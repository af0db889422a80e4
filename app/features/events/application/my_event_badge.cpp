#include "app/features/events/application/my_event_badge.h"

#include "app/features/events/application/events_session_gate.h"
#include "app/features/events/domain/events_exception.h"

#include <optional>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

bool badgeRefusedAsNonParticipant(const EventsException& e) {
  return e.reason() == EventsErrorReason::notAParticipant ||
         e.reason() == EventsErrorReason::notAParticipantOfEvent;
}

QCoro::Task<EventBadge> loadMyBadge(foundation::Ref ref, qint64 eventId) {
  const bool signedIn = watchEventsSession(ref);
  std::shared_ptr<const EventBadgeStore> store = ref.watch(eventBadgeStoreProvider);
  std::shared_ptr<EventsRepository> repository = signedIn ? ref.watch(eventsRepositoryProvider) : nullptr;
  co_return co_await fetchMyEventBadge(std::move(repository), std::move(store), eventId, signedIn);
}

}  // namespace

QCoro::Task<EventBadge> fetchMyEventBadge(std::shared_ptr<EventsRepository> repository,
                                          std::shared_ptr<const EventBadgeStore> store, qint64 eventId,
                                          bool signedIn) {
  std::optional<EventsException> failure;
  try {
    if (!signedIn || !repository) throw EventsException(EventsErrorReason::unauthorized);
    EventBadge badge = co_await repository->getMyBadge(eventId);
    co_await store->save(badge);
    co_return badge;
  } catch (const EventsException& e) {
    failure = e;
  }
  if (badgeRefusedAsNonParticipant(*failure)) {
    co_await store->remove(eventId);
    throw *failure;
  }
  std::optional<EventBadge> copy = co_await store->read(eventId);
  if (copy) co_return *copy;
  throw *failure;
}

const foundation::FutureFamily<EventBadge, qint64> myEventBadgeProvider =
    foundation::FutureFamily<EventBadge, qint64>::autoDispose(u"myEventBadgeProvider"_s, loadMyBadge);

}  // namespace halvoren
