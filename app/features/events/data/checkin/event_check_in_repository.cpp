#include "app/features/events/data/checkin/event_check_in_repository.h"

#include "app/core/api/api_providers.h"
#include "app/features/events/data/events_reply_envelope.h"

#include "halvoren_api/api/events_check_in_api.h"
#include "halvoren_api/model/event_checkin_models.h"

#include <utility>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

template <typename Enum>
Enum checkInRequestScope(EventCheckInScope scope) {
  return scope == EventCheckInScope::session ? Enum::SESSION : Enum::EVENT;
}

QCoro::Task<EventCheckInContext> checkInContextOf(
    QCoro::Task<api::ApiReply<api::GetEventCheckInContextApiResponse>> call) {
  const api::GetEventCheckInContextApiResponse envelope = co_await eventsEnvelopeOf(std::move(call));
  co_return EventCheckInContext::fromResponse(envelope.data);
}

QCoro::Task<EventCheckInResult> checkInResultOf(
    QCoro::Task<api::ApiReply<api::ScanEventBadgeApiResponse>> call) {
  const api::ScanEventBadgeApiResponse envelope = co_await eventsEnvelopeOf(std::move(call));
  co_return EventCheckInResult::fromResponse(envelope.data);
}

QCoro::Task<EventCheckInResult> checkInRegisterResultOf(
    QCoro::Task<api::ApiReply<api::RegisterAndCheckInEventParticipantApiResponse>> call) {
  const api::RegisterAndCheckInEventParticipantApiResponse envelope =
      co_await eventsEnvelopeOf(std::move(call));
  co_return EventCheckInResult::fromRegisterResponse(envelope.data);
}

QCoro::Task<QList<EventCheckInCandidate>> checkInCandidatesOf(
    QCoro::Task<api::ApiReply<api::SearchEventCheckInParticipantsApiResponse>> call) {
  std::optional<foundation::HttpException> failure;
  std::optional<api::ApiReply<api::SearchEventCheckInParticipantsApiResponse>> reply;
  try {
    reply = co_await std::move(call);
  } catch (const foundation::HttpException& e) {
    failure = e;
  }
  QList<EventCheckInCandidate> out;
  if (failure) {
    if (isEventsSuccessWithoutData(*failure)) co_return out;
    throw mapEventsHttpException(*failure);
  }
  if (!reply->data) co_return out;
  out.reserve(reply->data->data.size());
  for (const api::EventCheckInCandidateResponse& item : reply->data->data)
    out.append(EventCheckInCandidate::fromResponse(item));
  co_return out;
}

QCoro::Task<> checkInRevokeOf(QCoro::Task<api::ApiReply<api::VoidApiResponse>> call) {
  std::optional<foundation::HttpException> failure;
  try {
    co_await std::move(call);
  } catch (const foundation::HttpException& e) {
    failure = e;
  }
  // The reply's body is of no interest; a 2xx without a readable body still removed the check-in.
  if (failure && !isEventsSuccessWithoutData(*failure)) throw mapEventsHttpException(*failure);
}

}  // namespace

EventCheckInRepository::EventCheckInRepository(std::shared_ptr<foundation::HttpClient> client)
    : api_(std::make_shared<api::EventsCheckInApi>(std::move(client))) {}

EventCheckInRepository::~EventCheckInRepository() = default;

QCoro::Task<EventCheckInContext> EventCheckInRepository::getCheckInContext(qint64 eventId) {
  return checkInContextOf(api_->getEventCheckInContext(eventId));
}

QCoro::Task<EventCheckInResult> EventCheckInRepository::scanBadge(qint64 eventId, QString payload,
                                                                  QList<EventCheckInTarget> targets) {
  api::EventBadgeScanRequest request{.payload = std::move(payload)};
  if (!targets.isEmpty()) {
    request.scope = checkInRequestScope<api::EventBadgeScanRequestScopeEnum>(targets.first().scope);
    request.sessionId = targets.first().sessionId;
  }
  QList<api::EventCheckInTargetRequest> all;
  for (const EventCheckInTarget& target : targets)
    all.append({.scope = checkInRequestScope<api::EventCheckInTargetRequestScopeEnum>(target.scope),
                .sessionId = target.sessionId});
  request.targets = std::move(all);
  return checkInResultOf(api_->scanEventBadge(eventId, std::move(request)));
}

QCoro::Task<EventCheckInResult> EventCheckInRepository::confirmCheckInTarget(qint64 eventId,
                                                                             qint64 participantId,
                                                                             EventCheckInTarget target) {
  return checkInResultOf(api_->confirmEventCheckInTarget(
      eventId, {.participantId = participantId,
                .scope = checkInRequestScope<api::EventCheckInConfirmRequestScopeEnum>(target.scope),
                .sessionId = target.sessionId}));
}

QCoro::Task<EventCheckInResult> EventCheckInRepository::registerAndCheckIn(qint64 eventId,
                                                                           qint64 participantId,
                                                                           qint64 sessionId) {
  return checkInRegisterResultOf(api_->registerAndCheckInEventParticipant(
      eventId, {.participantId = participantId, .sessionId = sessionId}));
}

QCoro::Task<EventCheckInResult> EventCheckInRepository::checkInManually(qint64 eventId, qint64 participantId,
                                                                        EventCheckInScope scope,
                                                                        std::optional<qint64> sessionId) {
  return checkInResultOf(api_->checkInEventParticipantManually(
      eventId, {.participantId = participantId,
                .scope = checkInRequestScope<api::EventManualCheckInRequestScopeEnum>(scope),
                .sessionId = sessionId}));
}

QCoro::Task<QList<EventCheckInCandidate>> EventCheckInRepository::searchCheckInCandidates(
    qint64 eventId, QString query, EventCheckInScope scope, std::optional<qint64> sessionId) {
  return checkInCandidatesOf(
      api_->searchEventCheckInParticipants(eventId, std::move(query), checkInScopeWire(scope), sessionId));
}

QCoro::Task<> EventCheckInRepository::revokeCheckIn(qint64 eventId, qint64 participantId,
                                                    EventCheckInScope scope,
                                                    std::optional<qint64> sessionId) {
  return checkInRevokeOf(
      api_->revokeEventCheckIn(eventId, participantId, checkInScopeWire(scope), sessionId));
}

const foundation::Provider<std::shared_ptr<EventCheckInRepository>> eventCheckInRepositoryProvider =
    foundation::Provider<std::shared_ptr<EventCheckInRepository>>::autoDispose(
        u"eventCheckInRepositoryProvider"_s, [](foundation::Ref& ref) {
          return std::make_shared<EventCheckInRepository>(ref.watch(apiClientProvider));
        });

}  // namespace halvoren
