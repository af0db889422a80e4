// What a fill screen makes of a refused submission or a failed load: the text it shows and the data that the
// refusal made stale. The member fill screen and the public form's member stage share the texts; each applies
// the effects its own way (the member screen leaves on a gone form, the public stage only says so).
//
//   const FormSubmitRefusal refusal = formSubmitRefusal(FormsFillStrings::of(this), e);
//   if (refusal.effect == FormRefusalEffect::reloadForm) container.invalidate(formFillViewProvider(id));
//   banner->setText(refusal.text);
//
// Pure; any thread.
#pragma once

#include "app/features/forms/domain/forms_exception.h"

#include <QtCore/QString>

#include <exception>

namespace halvoren {

class FormsFillStrings;

enum class FormRefusalEffect {
  none,
  formGone,            // not found or no longer published: the list of forms is stale
  registrationClosed,  // the form's registration state is stale
  reloadForm,          // an option went away: the form's options are stale
  reloadConsent,       // the consent document changed
};

struct FormSubmitRefusal {
  QString text;
  FormRefusalEffect effect = FormRefusalEffect::none;
  bool operator==(const FormSubmitRefusal&) const = default;
};

FormSubmitRefusal formSubmitRefusal(const FormsFillStrings& texts, const FormsException& exception);

// The text of a fill view that failed to load: gone, closed or forbidden forms say so; anything else gives
// `fallback`.
QString formLoadErrorText(const FormsFillStrings& texts, std::exception_ptr error, const QString& fallback);

}  // namespace halvoren
