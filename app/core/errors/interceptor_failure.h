// The HTTP failure a feature repository maps: the interceptors wrap a 429 they gave up on (and a 403 that
// names no switched-off module) in their own exceptions and keep the original failure inside; the mappers
// read the status and error code of that original.
//
//   const InterceptorFailure f = unwrapInterceptorFailure(e, {.permissionDenied = true});
//   if (f.failure.response() && f.failure.response()->statusCode == 429) …
//
// Pure functions; any thread.
#pragma once

#include "foundation/async/duration.h"
#include "foundation/http/http_exception.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct InterceptorFailure {
  foundation::HttpException failure;
  // The wrapper's own message (the server's), when the failure came wrapped.
  std::optional<QString> wrapperMessage;
};

struct UnwrapOptions {
  bool rateLimit = true;
  bool permissionDenied = false;
};

InterceptorFailure unwrapInterceptorFailure(const foundation::HttpException& error,
                                            UnwrapOptions options = {});

// The reply's status code, or none without a reply.
std::optional<int> failureStatus(const foundation::HttpException& error);

// The "retry-after" header as a whole positive number of seconds; none when missing, not a number or not
// positive.
std::optional<foundation::Duration> retryAfterOf(const foundation::HttpException& error);

// A reply of 200–299 that the client could not read: the server did what was asked, so a submission it
// answered is never reported as failed nor sent again on its own.
bool isUnreadableSuccessReply(const foundation::HttpException& failure);

}  // namespace halvoren
