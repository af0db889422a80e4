// PhoneEntryState: what the phone entry shows — country, the three document consents, the request in flight
// and its failures. An immutable value: PhoneEntryController publishes changed copies.
//
//   PhoneEntryState s;                                   // Russia, no consents, nothing running
//   s.canSubmit(u"8 (999) 123-45-67"_s);                 // false until all three consents are given
//
// A value type; any thread.
#pragma once

#include "app/core/errors/ui_error.h"
#include "app/core/utils/country.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

// The country the phone entry starts with.
Country phoneEntryInitialCountry();

struct PhoneEntryState {
  Country country = phoneEntryInitialCountry();
  QList<bool> consents{false, false, false};  // terms, privacy policy, personal data processing
  bool isSubmitting = false;
  std::optional<QString> inlineError;
  bool networkError = false;
  std::optional<QString> networkErrorMessage;
  std::optional<UnexpectedUiError> unexpectedError;

  // Not running, all three consents given, and `phoneText` normalized with the country is a valid number.
  bool canSubmit(const QString& phoneText) const;
  bool allConsented() const;

  bool operator==(const PhoneEntryState&) const = default;
  QString toString() const;
};

}  // namespace halvoren
