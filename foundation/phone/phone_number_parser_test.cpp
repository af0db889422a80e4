#include "foundation/phone/phone_number_parser.h"

#include <gtest/gtest.h>

namespace foundation {
namespace {

using namespace Qt::StringLiterals;

struct PhoneCase {
  const char* name;
  QString text;
  QString defaultRegion;
  bool parses;
  bool valid;
  QString e164;
  QString region;
};

class PhoneNumberParserTest : public ::testing::TestWithParam<PhoneCase> {};

TEST_P(PhoneNumberParserTest, ReadsTheNumber) {
  const PhoneCase& c = GetParam();
  const std::optional<ParsedPhoneNumber> parsed = parsePhoneNumber(c.text, c.defaultRegion);
  ASSERT_EQ(parsed.has_value(), c.parses);
  if (!parsed) return;
  EXPECT_EQ(parsed->valid, c.valid);
  EXPECT_EQ(parsed->e164, c.e164);
  EXPECT_EQ(parsed->regionCode, c.region);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhoneNumberParserTest,
    ::testing::Values(
        PhoneCase{
            "RussianMobileWithSpaces", u"+7 999 123-45-67"_s, {}, true, true, u"+79991234567"_s, u"RU"_s},
        PhoneCase{"NationalRussianWithEight", u"8 (916) 123-45-67"_s, u"ru"_s, true, true, u"+79161234567"_s,
                  u"RU"_s},
        PhoneCase{"ArmenianNumber", u"+37491234567"_s, {}, true, true, u"+37491234567"_s, u"AM"_s},
        PhoneCase{"KazakhNumberSharesSeven", u"+77012345678"_s, {}, true, true, u"+77012345678"_s, u"KZ"_s},
        PhoneCase{"TooShortParsesButIsInvalid", u"+7 999 12"_s, {}, true, false, u"+799912"_s, u"RU"_s},
        PhoneCase{"NationalWithoutRegionIsRejected", u"89991234567"_s, {}, false, false, {}, {}},
        PhoneCase{"LettersAreRejected", u"call me"_s, {}, false, false, {}, {}},
        PhoneCase{"EmptyIsRejected", QString(), {}, false, false, {}, {}}),
    [](const ::testing::TestParamInfo<PhoneCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace foundation
