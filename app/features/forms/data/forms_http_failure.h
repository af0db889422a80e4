// The forms' exceptions a failed REST exchange stands for.
//
//   catch (const foundation::HttpException& e) { failure = e; }
//   if (failure) throw mapFormsHttpFailure(*failure);
//
// Both first unwrap a refusal the interceptors wrapped (rate limit, permission denied), keeping the
// wrapper's message. No reply at all gives `unknown` with the given message, else the failure's own. With a
// reply the message is the server's, else the wrapper's. Member side: 401 is `unauthorized` whatever the
// code, then the error code table, then 403 `forbidden`, else `unknown`. Public side: 429 `rateLimited` with
// the reply's retry-after (no upper bound), "WORKSPACE.NOT_PUBLIC" `showcaseGone`, "FORMS.FORM_NOT_FOUND"
// `formNotFound`, else `unknown`. The failure mapped is kept as the cause. Never throw; pure; any thread.
#pragma once

#include "app/core/errors/interceptor_failure.h"
#include "app/features/forms/domain/forms_exception.h"
#include "app/features/forms/domain/public_form.h"

#include "foundation/http/http_exception.h"

namespace halvoren {

FormsException mapFormsHttpFailure(const foundation::HttpException& failure);
PublicFormException mapPublicFormHttpFailure(const foundation::HttpException& failure);

}  // namespace halvoren
