// The CommitmentException a failed REST exchange of the commitment campaigns stands for.
//
//   catch (const foundation::HttpException& e) { throw mapCommitmentHttpFailure(e); }
//
// A 403 the interceptors wrapped as a permission refusal is read from the failure inside, the wrapper's
// message the fallback. Without a reply: `unknown` with that fallback, else the HTTP client's own message.
// With one, the first rule that holds gives the reason: status 401; then the error code (matched whatever the
// status, so a 403 with COMMITMENT.NOT_PARTICIPANT is notParticipant); then status 403 (noWorkspace); else
// `unknown`. The message is the reply's error message, else the fallback. Never throws. Pure; any thread.
#pragma once

#include "app/features/giving/domain/commitment_exception.h"

#include "foundation/http/http_exception.h"

namespace halvoren {

CommitmentException mapCommitmentHttpFailure(const foundation::HttpException& failure);

}  // namespace halvoren
