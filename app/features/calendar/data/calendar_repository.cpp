#include "app/features/calendar/data/calendar_repository.h"

#include "app/core/api/api_providers.h"
#include "app/core/api/api_reply_payload.h"
#include "app/core/offline/capped_listing.h"
#include "app/features/calendar/data/calendar_request_failure.h"
#include "app/features/calendar/data/calendar_utc_normalize.h"

#include "foundation/async/error.h"
#include "foundation/http/http_exception.h"
#include "foundation/http/map_http_failure.h"
#include "halvoren_api/api/calendar_api.h"
#include "halvoren_api/api/calendar_feed_api.h"
#include "halvoren_api/model/calendar_feeds_models.h"
#include "halvoren_api/src/api/api_call.h"

#include <utility>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// Runs a REST call, turning the HTTP client's failure into the calendar's.
template <typename Reply>
QCoro::Task<Reply> mapped(QCoro::Task<Reply> call) {
  return foundation::mapHttpFailure(
      std::move(call), [](const foundation::HttpException& e) { return mapCalendarRequestFailure(e); });
}

QString scopeOf(bool showAll) { return showAll ? u"all"_s : u"personal"_s; }

QCoro::Task<CalendarEventDetail> eventOf(QCoro::Task<api::ApiReply<api::GetCalendarEventApiResponse>> call) {
  const auto reply = co_await mapped(std::move(call));
  co_return CalendarEventDetail::fromResponse(payloadOf(reply, u"getCalendarEvent").data);
}

QCoro::Task<CalendarEventDetail> createdOf(
    QCoro::Task<api::ApiReply<api::CreateCalendarEventApiResponse>> call) {
  const auto reply = co_await mapped(std::move(call));
  co_return CalendarEventDetail::fromResponse(payloadOf(reply, u"createCalendarEvent").data);
}

QCoro::Task<QList<CalendarOccurrence>> mergedOf(
    QCoro::Task<api::ApiReply<api::ListCalendarOccurrencesApiResponse>> call) {
  const auto reply = co_await mapped(std::move(call));
  QList<CalendarOccurrence> out;
  if (!reply.data) co_return out;
  out.reserve(reply.data->data.size());
  for (const api::CalendarOccurrence& item : reply.data->data)
    out.append(CalendarOccurrence::fromResponse(item));
  co_return out;
}

// One page of the calendars; `from` is the page number as text.
QCoro::Task<ListingPage> calendarPage(std::shared_ptr<api::CalendarApi> api, QString scope,
                                      std::shared_ptr<QList<Calendar>> out, std::optional<QString> from) {
  const int page = from ? from->toInt() : 0;
  const auto reply = co_await mapped(api->listCalendars(page, scope));
  if (!reply.data) co_return ListingPage{true, std::nullopt};
  for (const api::CalendarResponse& item : reply.data->data) out->append(Calendar::fromResponse(item));
  if (page + 1 >= reply.data->pagination.totalPages) co_return ListingPage{true, std::nullopt};
  co_return ListingPage{false, QString::number(page + 1)};
}

// The pages name no workspace: a listing that outlived its session would mix two workspaces' calendars.
QCoro::Task<QList<Calendar>> calendarPages(std::shared_ptr<api::CalendarApi> api, QString scope,
                                           SessionStamp stamp) {
  auto out = std::make_shared<QList<Calendar>>();
  ListingFetch fetch = [api, scope, out](std::optional<QString> from) {
    return calendarPage(api, scope, out, std::move(from));
  };
  const ListingPass pass = co_await readListingPass(std::move(fetch), CalendarRepository::kMaxPages,
                                                    std::nullopt, stamp, std::nullopt);
  if (pass.end == ListingEnd::stale)
    throw foundation::StateError(u"The session changed while the calendars were read"_s);
  co_return *out;
}

QCoro::Task<QList<CalendarFeedSubscription>> feedsOf(
    QCoro::Task<api::ApiReply<api::ListCalendarFeedsApiResponse>> call) {
  const auto reply = co_await mapped(std::move(call));
  QList<CalendarFeedSubscription> out;
  if (!reply.data) co_return out;
  for (const api::CalendarFeedSubscription& item : reply.data->data.subscriptions)
    out.append(CalendarFeedSubscription::fromResponse(item));
  co_return out;
}

QCoro::Task<CalendarFeedSubscription> feedOf(
    QCoro::Task<api::ApiReply<api::CreateCalendarFeedApiResponse>> call) {
  const auto reply = co_await mapped(std::move(call));
  co_return CalendarFeedSubscription::fromResponse(payloadOf(reply, u"createCalendarFeed").data);
}

QCoro::Task<api::CalendarUserSettings> settingsOf(
    QCoro::Task<api::ApiReply<api::UpdateCalendarSettingsApiResponse>> call) {
  const auto reply = co_await mapped(std::move(call));
  co_return payloadOf(reply, u"updateCalendarSettings").data;
}

template <typename Reply>
QCoro::Task<> voidCall(QCoro::Task<Reply> call) {
  co_await mapped(std::move(call));
}

// The update's body with the cleared fields written as null and the new calendar as "calendarId": what the
// generated request, which leaves out every absent field, cannot say.
foundation::Json patchBody(const api::UpdateCalendarEventRequest& request, const CalendarEventPatch& patch) {
  foundation::Json body = request.toJson();
  if (patch.clearDescription) body["description"] = nullptr;
  if (patch.clearLocation) body["location"] = nullptr;
  if (patch.clearEndsAt) body["endsAt"] = nullptr;
  if (patch.clearRecurrence) body["recurrence"] = nullptr;
  if (patch.clearAudience) body["audience"] = nullptr;
  if (patch.calendarId) body["calendarId"] = *patch.calendarId;
  return body;
}

// A server that ignored part of the patch would otherwise pass for having saved it.
void checkPatchApplied(const api::CalendarEventResponse& saved, const CalendarEventPatch& patch) {
  const bool kept =
      (patch.clearDescription && saved.description && !saved.description->isEmpty()) ||
      (patch.clearLocation && saved.location && !saved.location->isEmpty()) ||
      (patch.clearEndsAt && saved.endsAt) || (patch.clearRecurrence && saved.recurrence) ||
      (patch.clearAudience && saved.audience && (saved.audience->audienceId || saved.audience->spec)) ||
      (patch.calendarId && saved.calendarId != *patch.calendarId);
  if (kept) throw CalendarException(CalendarErrorReason::unknown);
}

QCoro::Task<CalendarEventDetail> patchedOf(
    QCoro::Task<api::ApiReply<api::UpdateCalendarEventApiResponse>> call, CalendarEventPatch patch) {
  const auto reply = co_await mapped(std::move(call));
  const api::CalendarEventResponse& saved = payloadOf(reply, u"updateCalendarEvent").data;
  checkPatchApplied(saved, patch);
  co_return CalendarEventDetail::fromResponse(saved);
}

}  // namespace

CalendarRepository::CalendarRepository(std::shared_ptr<foundation::HttpClient> client, SessionSource session)
    : client_(std::move(client)), session_(std::move(session)) {}

QCoro::Task<CalendarEventDetail> CalendarRepository::getEvent(qint64 eventId) {
  return eventOf(api::CalendarApi(client_).getCalendarEvent(eventId));
}

QCoro::Task<QList<CalendarOccurrence>> CalendarRepository::getMergedEvents(foundation::DateTime from,
                                                                           bool showAll,
                                                                           foundation::DateTime to) {
  return mergedOf(
      api::CalendarApi(client_).getMergedCalendarEvents(from.toUtc(), to.toUtc(), scopeOf(showAll)));
}

QCoro::Task<QList<Calendar>> CalendarRepository::listCalendars(bool showAll) {
  return calendarPages(std::make_shared<api::CalendarApi>(client_), scopeOf(showAll),
                       SessionStamp::take(session_));
}

QCoro::Task<QList<CalendarFeedSubscription>> CalendarRepository::listFeedSubscriptions() {
  return feedsOf(api::CalendarFeedApi(client_).listCalendarFeeds());
}

QCoro::Task<CalendarFeedSubscription> CalendarRepository::createFeedSubscription(
    CalendarFeedScope scope, std::optional<qint64> calendarId, std::optional<QString> label) {
  api::CreateCalendarFeedRequest request;
  request.scope = scope;
  request.calendarId = calendarId;
  request.label = std::move(label);
  return feedOf(api::CalendarFeedApi(client_).createCalendarFeed(std::move(request)));
}

QCoro::Task<> CalendarRepository::revokeFeedSubscription(qint64 feedId) {
  return voidCall(api::CalendarFeedApi(client_).revokeCalendarFeed(feedId));
}

QCoro::Task<CalendarEventDetail> CalendarRepository::createEvent(qint64 calendarId,
                                                                 api::CreateCalendarEventRequest request) {
  return createdOf(
      api::CalendarApi(client_).createCalendarEvent(calendarId, utcNormalizeCreate(std::move(request))));
}

QCoro::Task<CalendarEventDetail> CalendarRepository::updateEvent(qint64 eventId,
                                                                 api::UpdateCalendarEventRequest request,
                                                                 CalendarEventPatch patch) {
  api::UpdateCalendarEventRequest sent = utcNormalizeUpdate(std::move(request));
  if (patch.isEmpty())
    return patchedOf(api::CalendarApi(client_).updateCalendarEvent(eventId, std::move(sent)), patch);
  api::ApiCall::Request call{.method = u"PATCH"_s,
                             .path = u"/api/v1/calendar-events/"_s + QString::number(eventId),
                             .security = api::ApiCall::Security::apiKeyAndBearer,
                             .replyClass = "UpdateCalendarEventApiResponse"};
  call.body = [body = patchBody(sent, patch)] { return body; };
  return patchedOf(api::ApiCall::run<api::UpdateCalendarEventApiResponse>(client_, std::move(call)), patch);
}

QCoro::Task<> CalendarRepository::deleteEvent(qint64 eventId,
                                              std::optional<foundation::DateTime> recurrenceId,
                                              EventDeleteScope scope) {
  std::optional<foundation::DateTime> utc;
  if (recurrenceId) utc = recurrenceId->toUtc();
  return voidCall(api::CalendarApi(client_).deleteCalendarEvent(eventId, toWire(scope), utc));
}

QCoro::Task<api::CalendarUserSettings> CalendarRepository::updateSettings(
    qint64 calendarId, api::UpdateCalendarSettingsRequest request) {
  return settingsOf(api::CalendarApi(client_).updateCalendarSettings(calendarId, std::move(request)));
}

const foundation::Provider<std::shared_ptr<CalendarRepository>> calendarRepositoryProvider =
    foundation::Provider<std::shared_ptr<CalendarRepository>>::autoDispose(
        u"calendarRepositoryProvider"_s, [](foundation::Ref& ref) {
          return std::make_shared<CalendarRepository>(ref.watch(apiClientProvider), sessionSourceOf(ref));
        });

}  // namespace halvoren
