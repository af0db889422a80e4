#include "app/features/forms/fill/form_submit_refusal.h"

#include "app/l10n/forms_fill_strings.h"

namespace halvoren {

namespace {

QString refusalMessageOr(const FormsException& exception, const QString& fallback) {
  const std::optional<QString>& message = exception.message();
  return message && !message->trimmed().isEmpty() ? *message : fallback;
}

}  // namespace

FormSubmitRefusal formSubmitRefusal(const FormsFillStrings& t, const FormsException& exception) {
  switch (exception.reason()) {
    case FormsErrorReason::notFound:
      return {t.formFillNotFound(), FormRefusalEffect::formGone};
    case FormsErrorReason::notPublished:
      return {t.formFillNotPublished(), FormRefusalEffect::formGone};
    case FormsErrorReason::answersInvalid:
      return {refusalMessageOr(exception, t.formFillSubmitFailed()), FormRefusalEffect::none};
    case FormsErrorReason::registrationClosed:
    case FormsErrorReason::registrationFull:
      return {t.formFillRegistrationClosed(), FormRefusalEffect::registrationClosed};
    case FormsErrorReason::contextOptionUnavailable:
      return {t.formFillOptionUnavailable(), FormRefusalEffect::reloadForm};
    case FormsErrorReason::staleConsent:
      return {t.formFillStaleConsent(), FormRefusalEffect::reloadConsent};
    case FormsErrorReason::forbidden:
      return {refusalMessageOr(exception, t.formFillForbidden()), FormRefusalEffect::none};
    case FormsErrorReason::unauthorized:
    case FormsErrorReason::unknown:
      break;
  }
  return {refusalMessageOr(exception, t.formFillSubmitFailed()), FormRefusalEffect::none};
}

QString formLoadErrorText(const FormsFillStrings& t, std::exception_ptr error, const QString& fallback) {
  if (!error) return fallback;
  try {
    std::rethrow_exception(error);
  } catch (const FormsException& e) {
    switch (e.reason()) {
      case FormsErrorReason::notPublished:
        return t.formFillNotPublished();
      case FormsErrorReason::notFound:
        return t.formFillNotFound();
      case FormsErrorReason::forbidden:
        return t.formFillForbidden();
      default:
        break;
    }
  } catch (...) {
  }
  return fallback;
}

}  // namespace halvoren
