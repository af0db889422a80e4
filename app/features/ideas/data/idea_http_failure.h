// The IdeaException a failed REST exchange of the ideas feature stands for. The board and the submissions
// share the steps and differ in the error codes they know.
//
//   catch (const foundation::HttpException& e) { throw mapBoardHttpFailure(e); }
//
// No reply at all gives `unknown` with the HTTP client's own message. Otherwise status 401 first
// (`unauthorized`), then the envelope's error code (compared exactly, from the caller's table), then the
// status 429, 404 or 403; anything else is `unknown`; the message is then the envelope's error message
// (absent without one, or the interceptor's when it wrapped the refusal). The failure is kept as the cause. Never throws. Pure; any thread.
#pragma once

#include "app/features/ideas/domain/idea_exception.h"

#include "foundation/http/http_exception.h"

namespace halvoren {

IdeaException mapBoardHttpFailure(const foundation::HttpException& failure);
IdeaException mapIdeaHttpFailure(const foundation::HttpException& failure);

}  // namespace halvoren
