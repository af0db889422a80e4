#include "app/features/forms/presentation/fill/form_submit_refusal.h"

#include "app/core/errors/failure_text.h"
#include "app/l10n/errors_strings.h"
#include "app/l10n/forms_fill_strings.h"

namespace halvoren {

namespace {

QString refusalMessageOr(const FormsException& exception, const ErrorsStrings& errors,
                         const QString& fallback) {
  return failureText(exception.cause(), exception.message(), errors.errorsCheckConnection(), fallback);
}

// "agree: required" as "I accept the rules: required": the key is the server's name of the field, which the
// member never sees.
QString namedByLabel(const QString& message, const QList<FormFillField>& fields) {
  const qsizetype colon = message.indexOf(u':');
  if (colon <= 0) return message;
  const QString key = message.left(colon).trimmed();
  for (const FormFillField& field : fields) {
    if (field.key == key && !field.label.trimmed().isEmpty())
      return field.label.trimmed() + message.mid(colon);
  }
  return message;
}

}  // namespace

FormSubmitRefusal formSubmitRefusal(const FormsFillStrings& t, const ErrorsStrings& e,
                                    const FormsException& exception, const QList<FormFillField>& fields) {
  switch (exception.reason()) {
    case FormsErrorReason::notFound:
      return {t.formFillNotFound(), FormRefusalEffect::formGone};
    case FormsErrorReason::notPublished:
      return {t.formFillNotPublished(), FormRefusalEffect::formGone};
    case FormsErrorReason::answersInvalid:
      return {namedByLabel(refusalMessageOr(exception, e, t.formFillSubmitFailed()), fields),
              FormRefusalEffect::none};
    case FormsErrorReason::registrationClosed:
    case FormsErrorReason::registrationFull:
      return {t.formFillRegistrationClosed(), FormRefusalEffect::registrationClosed};
    case FormsErrorReason::contextOptionUnavailable:
      return {t.formFillOptionUnavailable(), FormRefusalEffect::reloadForm};
    case FormsErrorReason::staleConsent:
      return {t.formFillStaleConsent(), FormRefusalEffect::reloadConsent};
    case FormsErrorReason::forbidden:
      return {refusalMessageOr(exception, e, t.formFillForbidden()), FormRefusalEffect::none};
    case FormsErrorReason::unauthorized:
    case FormsErrorReason::unknown:
      break;
  }
  return {refusalMessageOr(exception, e, t.formFillSubmitFailed()), FormRefusalEffect::none};
}

QString formLoadErrorText(const FormsFillStrings& t, const ErrorsStrings& errors, std::exception_ptr error,
                          const QString& fallback) {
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
        return failureText(e.cause(), std::nullopt, errors.errorsCheckConnection(), fallback);
    }
  } catch (...) {
  }
  return fallback;
}

}  // namespace halvoren
