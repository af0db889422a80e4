// mapEventsHttpException: the EventsException a failed events request stands for.
//
//   catch (const foundation::HttpException& e) { failure = e; }  …  throw mapEventsHttpException(*failure);
//
// No reply at all gives `unknown` with the HTTP client's own message. Otherwise status 401 decides first
// (`unauthorized`, whatever the code), then the reply's "EVENTS.*" error code, then status 403 (`forbidden`)
// or 404 (`notFound`); anything else is `unknown`. The message is the reply's error message (absent without
// one) and the failure is kept as the cause. A scan refused for its rate also carries the "retry-after"
// header in whole seconds (60 when absent or not a whole number) and the kind of its error payload.
// Never throws. Pure; any thread.
#pragma once

#include "app/features/events/domain/events_exception.h"

#include "foundation/http/http_exception.h"

namespace halvoren {

EventsException mapEventsHttpException(const foundation::HttpException& failure);

}  // namespace halvoren
