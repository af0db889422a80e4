// Country: one of the sixteen countries whose phone numbers the client takes, with its dialling code, the
// mask that formats its national numbers and their length; and the functions that turn an entry into an
// international number and check it. A plain value: the country picker and the phone field of the kit add
// the name in a widget's language (app/core/ui/inputs/country.h).
//
//   const Country& ru = supportedCountries().front();            // Russia, where the phone screens start
//   const QString e164 = normalizeToE164(u"8 (900) 123-45-67"_s, ru);   // "+79001234567"
//   if (isValidE164(e164, ru)) submit(e164);
//   for (const Country& c : matchingCountries(u"+7"_s, russian)) …   // the picker's search
//
// Immutable values and pure functions; any thread.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct Country {
  QString isoCode;   // ISO 3166 alpha-2
  QString dialCode;  // "+" and the calling code
  QString flag;      // the flag emoji of isoCode
  QString mask;      // "X" = one digit; every other character is written as it stands
  int minLength = 0;
  int maxLength = 0;
  QString nameRu;
  QString nameEn;

  // Two countries are the same country when their ISO codes are equal.
  bool operator==(const Country& other) const { return isoCode == other.isoCode; }
  // "Country(RU +7)".
  QString toString() const;
};

// The supported countries in display order (Russia first).
const QList<Country>& supportedCountries();
std::optional<Country> countryByIsoCode(const QString& isoCode);

// The flag emoji of a two-letter ISO code (regional indicator symbols).
QString flagEmoji(const QString& isoCode);

// The Russian name when `russian`, the English one otherwise.
QString localizedName(const Country& country, bool russian);

// The international form of what the user typed: digits only, a Russian trunk prefix 8 replaced by the
// calling code, a calling code typed in front removed once, cut to the country's length, after the dialling
// code. It does not check validity.
QString normalizeToE164(const QString& input, const Country& country);
// Whether `number` is the country's dialling code followed by minLength to maxLength digits.
bool isValidE164(const QString& number, const Country& country);

// The countries whose localized name or ISO code contains the trimmed, lower-cased query, or whose calling
// code contains it without a leading "+"; all of them for a blank query; in display order.
QList<Country> matchingCountries(const QString& query, bool russian);

}  // namespace halvoren
