// classifyError: turns any caught failure into the UiError kind a screen shows.
//
//   try { co_await repository->load(); }
//   catch (...) { error = std::current_exception(); }
//   state = classifyError(error);
//
// Never throws. Pure; any thread (reads the exception only).
#pragma once

#include "app/core/errors/ui_error.h"
#include "foundation/http/http_exception.h"

#include <exception>

namespace halvoren {

UiError classifyError(const std::exception_ptr& error);
// A UiError is already classified.
inline UiError classifyError(const UiError& error) { return error; }

// Exposed for tests and for callers that hold the HttpException itself.
UiError classifyHttpError(const foundation::HttpException& error);
UiError classifyResponse(const foundation::HttpException& error);

// The reply's "retry-after" as whole seconds, unbounded; 120 s when absent or not a whole number.
foundation::Duration classifierRetryAfter(const foundation::HttpResponse& reply);
// body."meta"."requestId" when a non-empty string, else the "x-request-id" header.
std::optional<QString> extractRequestId(const foundation::HttpResponse& reply);

}  // namespace halvoren
