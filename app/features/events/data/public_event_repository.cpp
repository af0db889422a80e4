#include "app/features/events/data/public_event_repository.h"

#include "app/core/api/api_providers.h"
#include "app/core/errors/envelope_readers.h"
#include "app/core/errors/failure_text.h"
#include "app/core/errors/whole_seconds.h"

#include "foundation/di/family_key.h"
#include "foundation/http/http_exception.h"
#include "halvoren_api/api/events_public_api.h"
#include "halvoren_api/model/events_models.h"

#include <optional>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace events {

PublicEvent PublicEvent::fromResponse(const api::PublicEventResponse& r) {
  PublicEvent e;
  e.id = r.id;
  e.title = r.title;
  e.description = r.description;
  e.startsAt = r.startsAt;
  e.endsAt = r.endsAt;
  e.timezone = r.timezone;
  e.venue = r.venue;
  e.logoUrl = r.logoUrl;
  e.bannerUrl = r.bannerUrl;
  for (const api::PublicEventSpeaker& s : r.speakers)
    e.speakers.append({.id = s.id, .name = s.name, .bio = s.bio, .photoUrl = s.photoUrl});
  for (const api::PublicEventSession& s : r.sessions) {
    e.sessions.append({.id = s.id,
                       .parentSessionId = s.parentSessionId,
                       .title = s.title,
                       .startsAt = s.startsAt,
                       .endsAt = s.endsAt,
                       .type = s.type,
                       .trackTitle = s.trackTitle,
                       .locationName = s.locationName,
                       .speakerIds = s.speakerIds.value_or(QList<qint64>())});
  }
  e.registration.open = r.registration.open;
  e.registration.formId = r.registration.formId;
  e.registration.opensAt = r.registration.opensAt;
  e.registration.closesAt = r.registration.closesAt;
  if (r.registration.mySubmission)
    e.registration.mySubmission = PublicEventSubmission{
        .id = r.registration.mySubmission->id, .submittedAt = r.registration.mySubmission->submittedAt};
  return e;
}

}  // namespace events

PublicEventException mapPublicEventHttpException(const foundation::HttpException& failure) {
  if (!failure.response()) {
    return PublicEventException(PublicEventErrorReason::unknown,
                                noReplyMessage(unwrapInterceptorFailure(failure)), std::nullopt, failure);
  }
  const foundation::HttpResponse& reply = *failure.response();
  const int status = reply.statusCode.value_or(0);
  const std::optional<QString> message = extractErrorMessage(reply);
  if (status == 429) {
    std::optional<std::chrono::seconds> retryAfter;
    const std::optional<qint64> seconds = parseWholeSeconds(reply.headers.value(u"retry-after"_s));
    if (seconds && *seconds > 0) retryAfter = std::chrono::seconds(*seconds);
    return PublicEventException(PublicEventErrorReason::rateLimited, message, retryAfter, failure);
  }
  if (status == 404)
    return PublicEventException(PublicEventErrorReason::eventNotFound, message, std::nullopt, failure);
  return PublicEventException(PublicEventErrorReason::unknown, message, std::nullopt, failure);
}

namespace {

QCoro::Task<events::PublicEvent> publicEventOf(
    QCoro::Task<api::ApiReply<api::GetPublicEventApiResponse>> call) {
  std::optional<foundation::HttpException> failure;
  std::optional<api::ApiReply<api::GetPublicEventApiResponse>> reply;
  try {
    reply = co_await std::move(call);
  } catch (const foundation::HttpException& e) {
    failure = e;
  }
  if (failure) throw mapPublicEventHttpException(*failure);
  if (!reply->data)
    throw PublicEventException(PublicEventErrorReason::unknown, u"Empty response from getPublicEvent"_s);
  co_return events::PublicEvent::fromResponse(reply->data->data);
}

QCoro::Task<events::PublicEvent> loadPublicEvent(foundation::Ref ref, PublicEventKey key) {
  std::shared_ptr<PublicEventRepository> repository = ref.watch(publicEventRepositoryProvider);
  co_return co_await repository->fetchPublicEvent(key.slug, key.eventSlug);
}

}  // namespace

PublicEventRepository::PublicEventRepository(std::shared_ptr<foundation::HttpClient> client)
    : api_(std::make_shared<api::EventsPublicApi>(std::move(client))) {}

PublicEventRepository::~PublicEventRepository() = default;

QCoro::Task<events::PublicEvent> PublicEventRepository::fetchPublicEvent(QString slug, QString eventSlug) {
  return publicEventOf(api_->getPublicEvent(std::move(slug), std::move(eventSlug)));
}

size_t qHash(const PublicEventKey& key, size_t seed) {
  return foundation::hashValue(std::make_tuple(key.slug, key.eventSlug), seed);
}

const foundation::Provider<std::shared_ptr<PublicEventRepository>> publicEventRepositoryProvider =
    foundation::Provider<std::shared_ptr<PublicEventRepository>>::keepAlive(
        u"publicEventRepositoryProvider"_s, [](foundation::Ref& ref) {
          return std::make_shared<PublicEventRepository>(ref.watch(apiClientProvider));
        });

const foundation::FutureFamily<events::PublicEvent, PublicEventKey> publicEventProvider =
    foundation::FutureFamily<events::PublicEvent, PublicEventKey>::autoDispose(u"publicEventProvider"_s,
                                                                               loadPublicEvent);

}  // namespace halvoren
