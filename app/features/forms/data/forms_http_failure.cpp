#include "app/features/forms/data/forms_http_failure.h"

#include "app/core/errors/envelope_readers.h"
#include "app/core/errors/failure_text.h"
#include "app/core/errors/interceptor_failure.h"

#include <utility>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

struct FormsCodeReason {
  const char16_t* code;
  FormsErrorReason reason;
};

constexpr FormsCodeReason kFormsCodes[] = {
    {u"FORMS.FORM_NOT_FOUND", FormsErrorReason::notFound},
    {u"FORMS.FORM_NOT_PUBLISHED", FormsErrorReason::notPublished},
    {u"FORMS.ANSWERS_INVALID", FormsErrorReason::answersInvalid},
    {u"EVENTS.EVENT_REGISTRATION_CLOSED", FormsErrorReason::registrationClosed},
    {u"EVENTS.EVENT_REGISTRATION_FULL", FormsErrorReason::registrationFull},
    {u"FORMS.CONTEXT_OPTION_UNAVAILABLE", FormsErrorReason::contextOptionUnavailable},
    {u"EVENTS.SESSION_FULL", FormsErrorReason::contextOptionUnavailable},
    {u"CONSENT.STALE_VERSION", FormsErrorReason::staleConsent},
};

}  // namespace

FormsException mapFormsHttpFailure(const foundation::HttpException& failure) {
  const InterceptorFailure inner =
      unwrapInterceptorFailure(failure, {.rateLimit = true, .permissionDenied = true});
  if (!inner.failure.response()) {
    return FormsException(FormsErrorReason::unknown, noReplyMessage(inner), inner.failure);
  }
  const foundation::HttpResponse& reply = *inner.failure.response();
  std::optional<QString> message = extractErrorMessage(reply);
  if (!message) message = inner.wrapperMessage;
  const int status = reply.statusCode.value_or(0);
  if (status == 401) return FormsException(FormsErrorReason::unauthorized, std::move(message), inner.failure);
  if (const std::optional<QString> code = extractErrorCode(reply)) {
    for (const FormsCodeReason& known : kFormsCodes) {
      if (*code == QStringView(known.code))
        return FormsException(known.reason, std::move(message), inner.failure);
    }
  }
  const FormsErrorReason reason = status == 403 ? FormsErrorReason::forbidden : FormsErrorReason::unknown;
  return FormsException(reason, std::move(message), inner.failure);
}

PublicFormException mapPublicFormHttpFailure(const foundation::HttpException& failure) {
  const InterceptorFailure inner =
      unwrapInterceptorFailure(failure, {.rateLimit = true, .permissionDenied = true});
  if (!inner.failure.response()) {
    return PublicFormException(PublicFormErrorReason::unknown, noReplyMessage(inner), std::nullopt,
                               inner.failure);
  }
  const foundation::HttpResponse& reply = *inner.failure.response();
  std::optional<QString> message = extractErrorMessage(reply);
  if (!message) message = inner.wrapperMessage;
  if (reply.statusCode == 429) {
    return PublicFormException(PublicFormErrorReason::rateLimited, std::move(message),
                               retryAfterOf(inner.failure), inner.failure);
  }
  const std::optional<QString> code = extractErrorCode(reply);
  PublicFormErrorReason reason = PublicFormErrorReason::unknown;
  if (code == u"WORKSPACE.NOT_PUBLIC"_s)
    reason = PublicFormErrorReason::showcaseGone;
  else if (code == u"FORMS.FORM_NOT_FOUND"_s)
    reason = PublicFormErrorReason::formNotFound;
  return PublicFormException(reason, std::move(message), std::nullopt, inner.failure);
}

}  // namespace halvoren
