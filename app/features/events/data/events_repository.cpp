#include "app/features/events/data/events_repository.h"

#include "app/core/api/api_providers.h"
#include "app/features/events/data/events_reply_envelope.h"
#include "app/features/events/data/events_request_failure.h"
#include "app/features/events/domain/events_exception.h"

#include "foundation/http/http_exception.h"
#include "halvoren_api/api/events_api.h"
#include "halvoren_api/api/events_badges_api.h"
#include "halvoren_api/api/events_materials_api.h"
#include "halvoren_api/api/events_registration_api.h"
#include "halvoren_api/api/events_schedule_api.h"
#include "halvoren_api/model/event_registration_models.h"
#include "halvoren_api/model/events_models.h"

#include <optional>
#include <utility>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<QList<Event>> publishedOf(QCoro::Task<api::ApiReply<api::ListEventsApiResponse>> call) {
  std::optional<foundation::HttpException> failure;
  std::optional<api::ApiReply<api::ListEventsApiResponse>> reply;
  try {
    reply = co_await std::move(call);
  } catch (const foundation::HttpException& e) {
    failure = e;
  }
  QList<Event> out;
  if (failure) {
    if (isEventsSuccessWithoutData(*failure)) co_return out;
    throw mapEventsHttpException(*failure);
  }
  if (!reply->data) co_return out;
  out.reserve(reply->data->data.size());
  for (const api::EventResponse& item : reply->data->data) out.append(Event::fromResponse(item));
  co_return out;
}

QCoro::Task<EventSchedule> scheduleOf(QCoro::Task<api::ApiReply<api::GetEventScheduleApiResponse>> call) {
  const api::GetEventScheduleApiResponse envelope = co_await eventsEnvelopeOf(std::move(call));
  co_return EventSchedule::fromResponse(envelope.data);
}

QCoro::Task<EventMySchedule> myScheduleOf(
    QCoro::Task<api::ApiReply<api::GetEventMyScheduleApiResponse>> call) {
  const api::GetEventMyScheduleApiResponse envelope = co_await eventsEnvelopeOf(std::move(call));
  co_return EventMySchedule::fromResponse(envelope.data);
}

QCoro::Task<QList<SessionMaterial>> materialsOf(
    QCoro::Task<api::ApiReply<api::ListEventSessionMaterialsApiResponse>> call) {
  const api::ListEventSessionMaterialsApiResponse envelope = co_await eventsEnvelopeOf(std::move(call));
  QList<SessionMaterial> out;
  out.reserve(envelope.data.size());
  for (const api::EventSessionMaterialResponse& item : envelope.data)
    out.append(SessionMaterial::fromResponse(item));
  co_return out;
}

QCoro::Task<EventBadge> badgeOf(QCoro::Task<api::ApiReply<api::GetEventMyBadgeApiResponse>> call) {
  const api::GetEventMyBadgeApiResponse envelope = co_await eventsEnvelopeOf(std::move(call));
  co_return EventBadge::fromResponse(envelope.data);
}

QCoro::Task<EventSessionRegistrationResult> registrationOf(
    QCoro::Task<api::ApiReply<api::RegisterForEventSessionApiResponse>> call) {
  const api::RegisterForEventSessionApiResponse envelope = co_await eventsEnvelopeOf(std::move(call));
  co_return EventSessionRegistrationResult::fromResponse(envelope.data);
}

}  // namespace

EventsRepository::EventsRepository(std::shared_ptr<foundation::HttpClient> client,
                                   std::shared_ptr<IdempotencyAttempts> attempts)
    : eventsApi_(std::make_shared<api::EventsApi>(client)),
      scheduleApi_(std::make_shared<api::EventsScheduleApi>(client)),
      registrationApi_(std::make_shared<api::EventsRegistrationApi>(client)),
      badgesApi_(std::make_shared<api::EventsBadgesApi>(client)),
      materialsApi_(std::make_shared<api::EventsMaterialsApi>(std::move(client))),
      attempts_(attempts ? std::move(attempts) : std::make_shared<IdempotencyAttempts>()) {}

EventsRepository::~EventsRepository() = default;

QCoro::Task<QList<Event>> EventsRepository::listPublishedEvents() {
  return publishedOf(eventsApi_->listEvents());
}

QCoro::Task<EventSchedule> EventsRepository::getSchedule(qint64 eventId) {
  return scheduleOf(scheduleApi_->getEventSchedule(eventId));
}

QCoro::Task<EventMySchedule> EventsRepository::getMySchedule(qint64 eventId) {
  return myScheduleOf(registrationApi_->getEventMySchedule(eventId));
}

QCoro::Task<QList<SessionMaterial>> EventsRepository::getSessionMaterials(qint64 eventId, qint64 sessionId) {
  return materialsOf(materialsApi_->listEventSessionMaterials(eventId, sessionId));
}

QCoro::Task<EventBadge> EventsRepository::getMyBadge(qint64 eventId) {
  return badgeOf(badgesApi_->getEventMyBadge(eventId));
}

QCoro::Task<EventSessionRegistrationResult> EventsRepository::registerForSession(qint64 eventId,
                                                                                 qint64 sessionId) {
  std::shared_ptr<api::EventsRegistrationApi> api = registrationApi_;
  const QString target =
      u"event-registration:"_s + QString::number(eventId) + u':' + QString::number(sessionId);
  return registrationOf(
      sendOnce(attempts_, target, foundation::Json::object(), [api, eventId, sessionId](const QString& key) {
        return api->registerForEventSession(eventId, sessionId, key);
      }));
}

QCoro::Task<EventSessionRegistrationResult> EventsRepository::cancelRegistration(qint64 eventId,
                                                                                 qint64 sessionId) {
  return registrationOf(registrationApi_->cancelEventSessionRegistration(eventId, sessionId));
}

const foundation::Provider<std::shared_ptr<EventsRepository>> eventsRepositoryProvider =
    foundation::Provider<std::shared_ptr<EventsRepository>>::autoDispose(
        u"eventsRepositoryProvider"_s, [](foundation::Ref& ref) {
          return std::make_shared<EventsRepository>(ref.watch(apiClientProvider),
                                                    ref.watch(idempotencyAttemptsProvider));
        });

}  // namespace halvoren
