// The AskQuestionException a failed REST exchange of the questions feature stands for.
//
//   catch (const foundation::HttpException& e) { throw mapAskQuestionHttpFailure(e); }
//
// A 429 or 403 the interceptors gave up on is read from the failure they wrapped, their message the fallback.
// No reply gives `unknown` with that message or the HTTP client's own. Otherwise status 401 is
// `unauthorized`; a status 429 or the code QUESTIONS.RATE_LIMIT is a rate limit chosen by the error payload's
// "kind" (workspace, caller, ip, else plain) with the reply's whole positive "retry-after" seconds; then the
// error code's reason, else `unknown`. The failure that was mapped is the cause. Never throws. Pure; any
// thread.
#pragma once

#include "app/features/questions/domain/ask_question_exception.h"

#include "foundation/http/http_exception.h"

namespace halvoren {

AskQuestionException mapAskQuestionHttpFailure(const foundation::HttpException& failure);

}  // namespace halvoren
