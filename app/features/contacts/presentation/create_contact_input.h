// What the contact forms make of what the user typed: the phone in the international form the server takes,
// the username without its at sign, the country an existing phone belongs to, and the checks of the create and
// edit forms in the order their errors are shown (first name, phone, username, then "a phone or a username").
//
//   std::optional<QString> phone = normalizeContactPhone(normalizeToE164(u"8 999 123-45-67"_s, russia));
//   // "+79991234567"
//   ContactFormCheck check = checkCreateContactForm({.firstName = u" Anna "_s, .phone = u"8 999 …"_s}, russia);
//   if (check.problem == ContactFormProblem::none) submit(check.firstName, check.lastName, …);
//
// Pure functions; any thread.
#pragma once

#include "app/core/ui/inputs/country.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

// A username once normalizeUsernameInput has lower-cased it.
inline constexpr auto kContactUsernamePattern = "^[a-z0-9._]{3,30}$";

// "+", the calling code and the national number, when the parser finds a valid number in `candidate`;
// none for a blank text, an invalid number or one the parser rejects.
std::optional<QString> normalizeContactPhone(const QString& candidate);
// The trimmed text without one leading "@", lower-cased; none when nothing is left.
std::optional<QString> normalizeUsernameInput(const QString& text);

// The phone field's country for a stored phone: the first supported country with the parser's region, else
// Russia.
Country contactPhoneCountry(const std::optional<QString>& phone);
// The national digits the phone field starts with: the stored phone without the country's dialling code.
QString contactPhoneNationalDigits(const std::optional<QString>& phone, const Country& country);

enum class ContactFormProblem {
  none,
  firstNameMissing,
  phoneInvalid,
  usernameInvalid,
  phoneOrUsernameMissing
};

struct ContactFormEntry {
  QString firstName;
  QString lastName;
  QString phone;
  QString username;
};

// What a form sends once its checks pass (the fields of a failed check are left empty).
struct ContactFormCheck {
  ContactFormProblem problem = ContactFormProblem::none;
  QString firstName;
  std::optional<QString> lastName;
  std::optional<QString> phone;
  std::optional<QString> username;
  bool operator==(const ContactFormCheck&) const = default;
};

ContactFormCheck checkCreateContactForm(const ContactFormEntry& entry, const Country& country);

// The edit form has no username. A last name or phone the contact had and the user emptied is sent as the
// empty text, which the server takes as "remove it"; leaving the key out would keep the old value.
ContactFormCheck checkEditContactForm(const ContactFormEntry& entry, const Country& country,
                                      const std::optional<QString>& storedLastName,
                                      const std::optional<QString>& storedPhone);

}  // namespace halvoren
