#include "foundation/phone/phone_number_library_entry.h"

#include <QtCore/QtGlobal>

#include <phonenumbers/phonenumber.pb.h>
#include <phonenumbers/phonenumberutil.h>

#include <string>

namespace foundation {
namespace {

std::optional<ParsedPhoneNumber> parseWithPlans(const QString& text, const QString& defaultRegion) {
  using i18n::phonenumbers::PhoneNumber;
  using i18n::phonenumbers::PhoneNumberUtil;
  const PhoneNumberUtil* util = PhoneNumberUtil::GetInstance();
  // "ZZ" is the library's unknown region: only numbers written with "+" parse against it.
  const std::string region =
      defaultRegion.isEmpty() ? std::string("ZZ") : defaultRegion.toUpper().toStdString();
  PhoneNumber number;
  if (util->Parse(text.trimmed().toStdString(), region, &number) != PhoneNumberUtil::NO_PARSING_ERROR)
    return std::nullopt;
  ParsedPhoneNumber parsed;
  parsed.valid = util->IsValidNumber(number);
  std::string e164;
  util->Format(number, PhoneNumberUtil::E164, &e164);
  parsed.e164 = QString::fromStdString(e164);
  std::string regionCode;
  util->GetRegionCodeForNumber(number, &regionCode);
  if (regionCode != "ZZ") parsed.regionCode = QString::fromStdString(regionCode);
  return parsed;
}

}  // namespace
}  // namespace foundation

extern "C" Q_DECL_EXPORT std::optional<foundation::ParsedPhoneNumber> halvoren_parse_phone_number_1(
    const QString& text, const QString& defaultRegion) {
  return foundation::parseWithPlans(text, defaultRegion);
}
