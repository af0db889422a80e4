// What a fill screen makes of a refused submission or a failed load: the text it shows and the data that the
// refusal made stale. The member fill screen and the public form's member stage share the texts; each applies
// the effects its own way (the member screen leaves on a gone form, the public stage only says so).
//
//   const FormSubmitRefusal refusal =
//       formSubmitRefusal(FormsFillStrings::of(this), ErrorsStrings::of(this), e, fill.fields);
//   if (refusal.effect == FormRefusalEffect::reloadForm) container.invalidate(formFillViewProvider(id));
//   banner->setText(refusal.text);
//
// Pure; any thread.
#pragma once

#include "app/features/forms/domain/form_fill.h"
#include "app/features/forms/domain/forms_exception.h"

#include <QtCore/QString>

#include <exception>

namespace halvoren {

class ErrorsStrings;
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

// A refusal of no known effect shows the server's message as it came, the connection text when no reply came,
// else the reason's own text. A message that begins with the key of one of `fields` ("agree: required")
// names that field by its label instead, as the member reads it on the form.
FormSubmitRefusal formSubmitRefusal(const FormsFillStrings& texts, const ErrorsStrings& errors,
                                    const FormsException& exception, const QList<FormFillField>& fields = {});

// The text of a fill view that failed to load: gone, closed or forbidden forms say so; a failure without a
// reply gives the connection text; anything else `fallback`.
QString formLoadErrorText(const FormsFillStrings& texts, const ErrorsStrings& errors,
                          std::exception_ptr error, const QString& fallback);

}  // namespace halvoren
