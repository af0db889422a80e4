#include "app/features/forms/domain/public_form.h"

#include "halvoren_api/model/public_forms_models.h"

#include <utility>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QString publicFormReasonName(PublicFormErrorReason reason) {
  switch (reason) {
    case PublicFormErrorReason::formNotFound:
      return u"formNotFound"_s;
    case PublicFormErrorReason::rateLimited:
      return u"rateLimited"_s;
    case PublicFormErrorReason::showcaseGone:
      return u"showcaseGone"_s;
    case PublicFormErrorReason::unknown:
      break;
  }
  return u"unknown"_s;
}

}  // namespace

PublicFormView PublicFormView::fromResponse(const api::PublicFormResponse& response) {
  PublicFormView view;
  view.title = response.title;
  view.kind = response.kind;
  view.description = response.description;
  if (response.registration) view.registration = PublicFormRegistration::fromResponse(*response.registration);
  if (response.eventBrief) view.eventBrief = PublicFormEventBriefView::fromResponse(*response.eventBrief);
  view.bannerUrl = response.bannerUrl;
  return view;
}

QString toString(PublicFormErrorReason reason) {
  return u"PublicFormErrorReason."_s + publicFormReasonName(reason);
}

PublicFormException::PublicFormException(PublicFormErrorReason reason, std::optional<QString> message,
                                         std::optional<foundation::Duration> retryAfter,
                                         std::optional<foundation::HttpException> cause)
    : Error(u"PublicFormException("_s + halvoren::toString(reason) + u"): "_s + message.value_or(QString())),
      reason_(reason),
      message_(std::move(message)),
      retryAfter_(retryAfter),
      cause_(std::move(cause)) {}

}  // namespace halvoren
