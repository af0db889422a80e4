#include "app/features/auth/application/phone_entry_state.h"

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

Country phoneEntryInitialCountry() {
  return Country{u"RU"_s, u"+7"_s, u"🇷🇺"_s, u"(XXX) XXX-XX-XX"_s, 10, 10, u"Россия"_s, u"Russia"_s};
}

bool PhoneEntryState::allConsented() const {
  return consents.size() == 3 && std::all_of(consents.cbegin(), consents.cend(), [](bool c) { return c; });
}

bool PhoneEntryState::canSubmit(const QString& phoneText) const {
  if (isSubmitting || !allConsented()) return false;
  return isValidE164(normalizeToE164(phoneText, country), country);
}

QString PhoneEntryState::toString() const {
  const auto opt = [](const std::optional<QString>& v) { return v ? *v : u"null"_s; };
  QStringList flags;
  for (bool c : consents) flags << (c ? u"true"_s : u"false"_s);
  return u"PhoneEntryState(country: "_s + country.isoCode + u", consents: ["_s + flags.join(u", "_s) +
         u"], isSubmitting: "_s + (isSubmitting ? u"true"_s : u"false"_s) + u", inlineError: "_s +
         opt(inlineError) + u", networkError: "_s + (networkError ? u"true"_s : u"false"_s) +
         u", networkErrorMessage: "_s + opt(networkErrorMessage) + u", unexpectedError: "_s +
         (unexpectedError ? unexpectedError->message.value_or(u"error"_s) : u"null"_s) + u")"_s;
}

}  // namespace halvoren
