// sanitizeHttpError: strips the bearer token from an HttpException before the error is kept inside another
// error (an exception's `cause`, a carrier error) that may travel further than the request did.
//
//   RateLimitException limit(retryAfter, message, sanitizeHttpError(error));
//
// The request options are shared, so every error that holds them loses "Authorization" at once; this is
// meant: once a request has failed, nothing should carry its token onwards. An error without a reply is
// returned itself (its request also loses the header); one with a reply comes back as a new error whose
// reply's header copy has no "authorization" either.
//
// UI thread (mutates the shared request options).
#pragma once

#include "foundation/http/http_exception.h"

namespace halvoren {

foundation::HttpException sanitizeHttpError(const foundation::HttpException& error);

}  // namespace halvoren
