// EventsRepository: the one gateway of the events feature to the member-side events REST families: the
// published events, an event's schedule, the member's own schedule with session sign-ups, a session's
// materials and the member's badge. Each method calls one API operation, turns its reply into the feature's
// records and every HTTP failure into an EventsException (mapEventsHttpException); any other error passes
// through unchanged.
//
//   std::shared_ptr<EventsRepository> repo = ref.watch(eventsRepositoryProvider);
//   EventSchedule schedule = co_await repo->getSchedule(eventId);
//   EventSessionRegistrationResult r = co_await repo->registerForSession(eventId, sessionId);
//
// A success without its data fails with EventsException `unknown` (no message), except the list of
// published events, which is then empty. Never retries; a session sign-up carries the Idempotency-Key of its
// attempt (IdempotencyAttempts: the shared book when none is given), so a second press after a send without
// a reply signs up once. UI thread only.
#pragma once

#include "app/core/api/idempotency_attempts.h"
#include "app/features/events/domain/event.h"
#include "app/features/events/domain/event_badge.h"
#include "app/features/events/domain/event_my_schedule.h"
#include "app/features/events/domain/event_schedule.h"
#include "app/features/events/domain/session_material.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <QtCore/QList>

#include <memory>

namespace halvoren::foundation {
class HttpClient;
}  // namespace halvoren::foundation

namespace halvoren {

namespace api {
class EventsApi;
class EventsScheduleApi;
class EventsRegistrationApi;
class EventsBadgesApi;
class EventsMaterialsApi;
}  // namespace api

class EventsRepository {
 public:
  explicit EventsRepository(std::shared_ptr<foundation::HttpClient> client,
                            std::shared_ptr<IdempotencyAttempts> attempts = nullptr);
  ~EventsRepository();

  // Asks for status "PUBLISHED"; reply order.
  QCoro::Task<QList<Event>> listPublishedEvents();
  QCoro::Task<EventSchedule> getSchedule(qint64 eventId);
  QCoro::Task<EventMySchedule> getMySchedule(qint64 eventId);
  QCoro::Task<QList<SessionMaterial>> getSessionMaterials(qint64 eventId, qint64 sessionId);
  QCoro::Task<EventBadge> getMyBadge(qint64 eventId);
  QCoro::Task<EventSessionRegistrationResult> registerForSession(qint64 eventId, qint64 sessionId);
  QCoro::Task<EventSessionRegistrationResult> cancelRegistration(qint64 eventId, qint64 sessionId);

 private:
  std::shared_ptr<api::EventsApi> eventsApi_;
  std::shared_ptr<api::EventsScheduleApi> scheduleApi_;
  std::shared_ptr<api::EventsRegistrationApi> registrationApi_;
  std::shared_ptr<api::EventsBadgesApi> badgesApi_;
  std::shared_ptr<api::EventsMaterialsApi> materialsApi_;
  std::shared_ptr<IdempotencyAttempts> attempts_;
};

// Built over the session's shared HTTP client and rebuilt when it changes. Auto-dispose.
extern const foundation::Provider<std::shared_ptr<EventsRepository>> eventsRepositoryProvider;

}  // namespace halvoren
