// eventsEnvelopeOf: awaits one events REST call and gives its envelope, or throws the EventsException the
// failure stands for (mapEventsHttpException); a success whose envelope could not be had (no `data`) throws
// `unknown` without a message. isEventsSuccessWithoutData tells a 2xx reply whose `data` is missing or null,
// for the list operations that then give an empty list.
//
//   const api::GetEventScheduleApiResponse envelope = co_await eventsEnvelopeOf(api->getEventSchedule(id));
//
// UI thread only (the HTTP client's).
#pragma once

#include "app/features/events/data/events_request_failure.h"
#include "app/features/events/domain/events_exception.h"

#include "foundation/async/task.h"
#include "foundation/http/http_exception.h"
#include "halvoren_api/src/api/api_reply.h"

#include <optional>
#include <utility>

namespace halvoren {

bool isEventsSuccessWithoutData(const foundation::HttpException& failure);

template <typename Envelope>
QCoro::Task<Envelope> eventsEnvelopeOf(QCoro::Task<api::ApiReply<Envelope>> call) {
  std::optional<foundation::HttpException> failure;
  std::optional<api::ApiReply<Envelope>> reply;
  try {
    reply = co_await std::move(call);
  } catch (const foundation::HttpException& e) {
    failure = e;
  }
  if (failure) throw mapEventsHttpException(*failure);
  if (!reply->data) throw EventsException(EventsErrorReason::unknown);
  co_return std::move(*reply->data);
}

}  // namespace halvoren
