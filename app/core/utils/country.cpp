#include "app/core/utils/country.h"

namespace halvoren {

namespace {

Country make(const char* iso, const char* dial, const char* mask, int minLength, int maxLength,
             const char* ru, const char* en) {
  const QString isoCode = QString::fromLatin1(iso);
  return Country{
      isoCode,   QString::fromLatin1(dial), flagEmoji(isoCode),   QString::fromLatin1(mask), minLength,
      maxLength, QString::fromUtf8(ru),     QString::fromUtf8(en)};
}

QString digitsOf(const QString& text) {
  QString digits;
  for (QChar ch : text) {
    if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) digits.append(ch);
  }
  return digits;
}

}  // namespace

QString Country::toString() const { return QStringLiteral("Country(%1 %2)").arg(isoCode, dialCode); }

const QList<Country>& supportedCountries() {
  static const QList<Country> countries = {
      make("RU", "+7", "(XXX) XXX-XX-XX", 10, 10, "Россия", "Russia"),
      make("AM", "+374", "(XX) XXX-XXX", 8, 8, "Армения", "Armenia"),
      make("AZ", "+994", "(XX) XXX-XX-XX", 9, 9, "Азербайджан", "Azerbaijan"),
      make("BY", "+375", "(XX) XXX-XX-XX", 9, 9, "Беларусь", "Belarus"),
      make("GE", "+995", "(XXX) XX-XX-XX", 9, 9, "Грузия", "Georgia"),
      make("KG", "+996", "(XXX) XXX-XXX", 9, 9, "Киргизия", "Kyrgyzstan"),
      make("KZ", "+7", "(XXX) XXX-XX-XX", 10, 10, "Казахстан", "Kazakhstan"),
      make("MD", "+373", "(XX) XXX-XXX", 8, 8, "Молдова", "Moldova"),
      make("TJ", "+992", "(XX) XXX-XXXX", 9, 9, "Таджикистан", "Tajikistan"),
      make("TM", "+993", "(XX) XX-XX-XX", 8, 8, "Туркменистан", "Turkmenistan"),
      make("UZ", "+998", "(XX) XXX-XX-XX", 9, 9, "Узбекистан", "Uzbekistan"),
      make("CA", "+1", "(XXX) XXX-XXXX", 10, 10, "Канада", "Canada"),
      make("IL", "+972", "(XX) XXX-XXXX", 9, 9, "Израиль", "Israel"),
      make("RS", "+381", "(XX) XXX-XXXX", 8, 9, "Сербия", "Serbia"),
      make("TR", "+90", "(XXX) XXX-XX-XX", 10, 10, "Турция", "Turkey"),
      make("US", "+1", "(XXX) XXX-XXXX", 10, 10, "США", "United States"),
  };
  return countries;
}

std::optional<Country> countryByIsoCode(const QString& isoCode) {
  for (const auto& country : supportedCountries()) {
    if (country.isoCode.compare(isoCode, Qt::CaseInsensitive) == 0) return country;
  }
  return std::nullopt;
}

QString flagEmoji(const QString& isoCode) {
  QString flag;
  for (QChar ch : isoCode.toUpper()) {
    if (ch < QLatin1Char('A') || ch > QLatin1Char('Z')) return {};
    const char32_t indicator = 0x1F1E6 + (ch.unicode() - u'A');
    flag += QString::fromUcs4(&indicator, 1);
  }
  return flag;
}

QString localizedName(const Country& country, bool russian) {
  return russian ? country.nameRu : country.nameEn;
}

QString normalizeToE164(const QString& input, const Country& country) {
  QString digits = digitsOf(input);
  // In Russia a leading 8 is the trunk prefix that national dialling puts before the ten digits. Only a
  // number longer than a national one can carry it: in a ten-digit number the 8 is part of the area code
  // (800, 812…) and must stay.
  if (country.isoCode == QLatin1String("RU") && digits.size() > country.maxLength &&
      digits.startsWith(QLatin1Char('8'))) {
    digits[0] = QLatin1Char('7');
  }
  const QString callingCode = country.dialCode.mid(1);
  if (digits.size() > country.maxLength && digits.startsWith(callingCode))
    digits.remove(0, callingCode.size());
  if (digits.size() > country.maxLength) digits.truncate(country.maxLength);
  return country.dialCode + digits;
}

bool isValidE164(const QString& number, const Country& country) {
  if (!number.startsWith(country.dialCode)) return false;
  const QString rest = number.mid(country.dialCode.size());
  if (rest.size() < country.minLength || rest.size() > country.maxLength) return false;
  return digitsOf(rest) == rest;
}

QList<Country> matchingCountries(const QString& query, bool russian) {
  const QString trimmed = query.trimmed();
  if (trimmed.isEmpty()) return supportedCountries();
  const QString lower = trimmed.toLower();
  const QString withoutPlus = lower.startsWith(QLatin1Char('+')) ? lower.mid(1) : lower;
  QList<Country> matches;
  for (const auto& country : supportedCountries()) {
    if (localizedName(country, russian).toLower().contains(lower) ||
        country.isoCode.toLower().contains(lower) || country.dialCode.mid(1).contains(withoutPlus)) {
      matches.append(country);
    }
  }
  return matches;
}

}  // namespace halvoren
