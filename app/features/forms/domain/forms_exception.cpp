#include "app/features/forms/domain/forms_exception.h"

#include <utility>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QString formsReasonName(FormsErrorReason reason) {
  switch (reason) {
    case FormsErrorReason::notFound:
      return u"notFound"_s;
    case FormsErrorReason::notPublished:
      return u"notPublished"_s;
    case FormsErrorReason::answersInvalid:
      return u"answersInvalid"_s;
    case FormsErrorReason::registrationClosed:
      return u"registrationClosed"_s;
    case FormsErrorReason::registrationFull:
      return u"registrationFull"_s;
    case FormsErrorReason::contextOptionUnavailable:
      return u"contextOptionUnavailable"_s;
    case FormsErrorReason::staleConsent:
      return u"staleConsent"_s;
    case FormsErrorReason::forbidden:
      return u"forbidden"_s;
    case FormsErrorReason::unauthorized:
      return u"unauthorized"_s;
    case FormsErrorReason::unknown:
      break;
  }
  return u"unknown"_s;
}

QString formsTextForm(FormsErrorReason reason, const std::optional<QString>& message) {
  return u"FormsException("_s + toString(reason) + u"): "_s + message.value_or(QString());
}

}  // namespace

QString toString(FormsErrorReason reason) { return u"FormsErrorReason."_s + formsReasonName(reason); }

FormsException::FormsException(FormsErrorReason reason, std::optional<QString> message,
                               std::optional<foundation::HttpException> cause)
    : Error(formsTextForm(reason, message)),
      reason_(reason),
      message_(std::move(message)),
      cause_(std::move(cause)) {}

}  // namespace halvoren
