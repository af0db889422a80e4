#include "app/features/contacts/presentation/create_contact_input.h"

#include "foundation/phone/phone_number_parser.h"

#include <QtCore/QRegularExpression>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

std::optional<QString> nonBlank(const QString& text) {
  const QString trimmed = text.trimmed();
  return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

bool blank(const std::optional<QString>& text) { return !text || text->trimmed().isEmpty(); }

// The first name and the phone, checked as both forms do; the problem of the first that fails.
ContactFormProblem checkNameAndPhone(const ContactFormEntry& entry, const Country& country,
                                     ContactFormCheck& out) {
  out.firstName = entry.firstName.trimmed();
  if (out.firstName.isEmpty()) return ContactFormProblem::firstNameMissing;
  if (!entry.phone.trimmed().isEmpty()) {
    out.phone = normalizeContactPhone(normalizeToE164(entry.phone, country));
    if (!out.phone) return ContactFormProblem::phoneInvalid;
  }
  return ContactFormProblem::none;
}

ContactFormCheck failed(ContactFormProblem problem) {
  ContactFormCheck check;
  check.problem = problem;
  return check;
}

}  // namespace

std::optional<QString> normalizeContactPhone(const QString& candidate) {
  const QString trimmed = candidate.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  const std::optional<::foundation::ParsedPhoneNumber> parsed = ::foundation::parsePhoneNumber(trimmed);
  if (!parsed || !parsed->valid || parsed->e164.isEmpty()) return std::nullopt;
  return parsed->e164;
}

std::optional<QString> normalizeUsernameInput(const QString& text) {
  QString name = text.trimmed();
  if (name.startsWith(u'@')) name.remove(0, 1);
  name = name.toLower();
  return name.isEmpty() ? std::nullopt : std::optional<QString>(name);
}

Country contactPhoneCountry(const std::optional<QString>& phone) {
  const Country russia = supportedCountries().front();
  if (blank(phone)) return russia;
  const std::optional<::foundation::ParsedPhoneNumber> parsed =
      ::foundation::parsePhoneNumber(phone->trimmed());
  if (!parsed) return russia;
  for (const Country& country : supportedCountries()) {
    if (country.isoCode == parsed->regionCode) return country;
  }
  return russia;
}

QString contactPhoneNationalDigits(const std::optional<QString>& phone, const Country& country) {
  if (blank(phone)) return QString();
  QString text = phone->trimmed();
  if (text.startsWith(country.dialCode)) text.remove(0, country.dialCode.size());
  QString digits;
  for (const QChar c : text) {
    if (c >= u'0' && c <= u'9') digits.append(c);
  }
  return digits;
}

ContactFormCheck checkCreateContactForm(const ContactFormEntry& entry, const Country& country) {
  ContactFormCheck check;
  if (const ContactFormProblem problem = checkNameAndPhone(entry, country, check);
      problem != ContactFormProblem::none)
    return failed(problem);
  check.username = normalizeUsernameInput(entry.username);
  static const QRegularExpression pattern(QString::fromLatin1(kContactUsernamePattern));
  if (check.username && !pattern.match(*check.username).hasMatch())
    return failed(ContactFormProblem::usernameInvalid);
  if (!check.phone && !check.username) return failed(ContactFormProblem::phoneOrUsernameMissing);
  check.lastName = nonBlank(entry.lastName);
  return check;
}

ContactFormCheck checkEditContactForm(const ContactFormEntry& entry, const Country& country,
                                      const std::optional<QString>& storedLastName,
                                      const std::optional<QString>& storedPhone) {
  ContactFormCheck check;
  if (const ContactFormProblem problem = checkNameAndPhone(entry, country, check);
      problem != ContactFormProblem::none)
    return failed(problem);
  check.lastName = nonBlank(entry.lastName);
  if (!check.lastName && !blank(storedLastName)) check.lastName = QString();
  if (!check.phone && !blank(storedPhone)) check.phone = QString();
  return check;
}

}  // namespace halvoren
