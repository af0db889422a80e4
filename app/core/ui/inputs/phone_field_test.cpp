#include "app/core/ui/inputs/phone_field.h"
#include "app/core/ui/inputs/country.h"
#include "app/core/ui/inputs/phone_mask_formatter.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/inputs/kit_text_input.h"
#include "app/core/ui/inputs/text_editing_controller.h"

#include "foundation/async/fake_clock.h"

#include <QtGui/QClipboard>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

Country country(const char* iso) { return *countryByIsoCode(QString::fromLatin1(iso)); }

QStringList isoCodes(const QList<Country>& countries) {
  QStringList codes;
  for (const auto& c : countries) codes << c.isoCode;
  return codes;
}

TEST(CountryTest, TableIsConsistent) {
  ASSERT_EQ(supportedCountries().size(), 16);
  EXPECT_EQ(supportedCountries().front().isoCode, QStringLiteral("RU"));
  for (const auto& c : supportedCountries()) {
    EXPECT_EQ(c.mask.count(QLatin1Char('X')), c.maxLength) << c.toString().toStdString();
    EXPECT_EQ(c.flag, flagEmoji(c.isoCode));
  }
  EXPECT_EQ(country("RU").flag, QString::fromUtf8("\xF0\x9F\x87\xB7\xF0\x9F\x87\xBA"));
  EXPECT_EQ(country("RU").toString(), QStringLiteral("Country(RU +7)"));
  Country renamed = country("KZ");
  renamed.nameEn = QStringLiteral("Other");
  EXPECT_EQ(renamed, country("KZ")) << "equal by ISO code";
  EXPECT_NE(country("KZ"), country("RU"));
}

TEST(NormalizeToE164Test, TurnsWhatWasTypedIntoTheInternationalForm) {
  struct Case {
    const char* typed;
    const char* iso;
    const char* expected;
  };
  const Case cases[] = {
      {"8 (900) 123-45-67", "RU", "+79001234567"},
      {"+7 900 123 45 67", "RU", "+79001234567"},
      {"(900) 123-45-67", "RU", "+79001234567"},
      {"8 800 123-45-67", "RU", "+78001234567"},
      // A ten-digit national number keeps its leading 8: it is the area code, not a trunk prefix.
      {"800 123-45-67", "RU", "+78001234567"},
      {"(812) 123-45-67", "RU", "+78121234567"},
      // The trunk prefix is Russian only: Kazakhstan shares +7 but its 8 stays.
      {"8 (700) 123-45-67", "KZ", "+78700123456"},
      {"+374 10 123 456", "AM", "+37410123456"},
      {"12 345 6789 99", "RS", "+381123456789"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(normalizeToE164(QString::fromUtf8(c.typed), country(c.iso)), QString::fromLatin1(c.expected))
        << c.typed << " in " << c.iso;
  }
}

TEST(IsValidE164Test, ChecksDialCodeAndNationalLength) {
  EXPECT_TRUE(isValidE164(QStringLiteral("+79001234567"), country("RU")));
  EXPECT_FALSE(isValidE164(QStringLiteral("+7900123456"), country("RU"))) << "nine national digits";
  EXPECT_FALSE(isValidE164(QStringLiteral("+374900123456"), country("RU"))) << "too long";
  EXPECT_TRUE(isValidE164(QStringLiteral("+38112345678"), country("RS")));
  EXPECT_TRUE(isValidE164(QStringLiteral("+381123456789"), country("RS")));
  EXPECT_FALSE(isValidE164(QStringLiteral("+3811234567"), country("RS")));
  EXPECT_FALSE(isValidE164(QStringLiteral("+7900123456a"), country("RU")));
  EXPECT_FALSE(isValidE164(QStringLiteral("79001234567"), country("RU")));
}

TEST(MatchingCountriesTest, SearchesNamesIsoCodesAndCallingCodes) {
  EXPECT_EQ(isoCodes(matchingCountries(QStringLiteral("+7"), false)),
            (QStringList{"RU", "AM", "BY", "KZ", "MD", "IL"}));
  EXPECT_EQ(isoCodes(matchingCountries(QStringLiteral("us"), false)), (QStringList{"RU", "BY", "US"}));
  EXPECT_EQ(isoCodes(matchingCountries(QStringLiteral("374"), false)), (QStringList{"AM"}));
  EXPECT_EQ(isoCodes(matchingCountries(QStringLiteral("  "), false)).size(), 16);
  EXPECT_EQ(isoCodes(matchingCountries(QString::fromUtf8(" КАЗ"), true)), (QStringList{"KZ"}));
  EXPECT_TRUE(matchingCountries(QStringLiteral("zzz"), false).isEmpty());
}

TEST(PhoneMaskFormatterTest, FormatsDigitsAndKeepsTheCaretAfterTheSameDigit) {
  const PhoneMaskFormatter ru(country("RU").mask, 10);
  struct Case {
    QString text;
    int cursor;
    QString shown;
    int caret;
  };
  const Case cases[] = {
      {QStringLiteral("900"), 3, QStringLiteral("(900"), 4},
      {QStringLiteral("9001"), 4, QStringLiteral("(900) 1"), 7},
      {QStringLiteral(""), 0, QStringLiteral(""), 0},
      {QStringLiteral("abc"), 3, QStringLiteral(""), 0},
      {QStringLiteral("90012345678"), 11, QStringLiteral("(900) 123-45-67"), 15},
      // A pasted +7 number keeps its first ten digits, the 7 included, from the mask's start.
      {QStringLiteral("+7 900 123 45 67"), 16, QStringLiteral("(790) 012-34-56"), 15},
      // Backspace over the space after ")" leaves the digits and puts the caret after the 0 before it.
      {QStringLiteral("(900)1"), 5, QStringLiteral("(900) 1"), 4},
      // Backspace over the dash.
      {QStringLiteral("(900) 12345"), 9, QStringLiteral("(900) 123-45"), 9},
  };
  for (const auto& c : cases) {
    const auto v = ru.format({}, {c.text, c.cursor});
    EXPECT_EQ(v.text, c.shown) << c.text.toStdString();
    EXPECT_EQ(v.cursor, c.caret) << c.text.toStdString();
  }
}

class PhoneFieldTest : public ::testing::Test {
 protected:
  PhoneFieldTest() {
    setApplicationTheme(HalvorenTheme::light());
    setWidgetClock(&window_, &clock_);
    window_.resize(400, 200);
    window_.show();
    QApplication::setActiveWindow(&window_);
  }
  ~PhoneFieldTest() override { clearApplicationTheme(); }

  foundation::FakeClock clock_;
  QWidget window_;
};

TEST_F(PhoneFieldTest, TypingShowsTheMaskAsItGoesAndKeepsTenDigits) {
  TextEditingController phone;
  PhoneField field(&phone, country("RU"), &window_);
  field.setGeometry(0, 0, 360, 80);
  field.show();
  EXPECT_EQ(field.input()->lineEdit()->placeholderText(), QStringLiteral("(XXX) XXX-XX-XX"));
  QTest::keyClicks(field.input()->lineEdit(), QStringLiteral("9001"));
  EXPECT_EQ(phone.text(), QStringLiteral("(900) 1"));
  QTest::keyClicks(field.input()->lineEdit(), QStringLiteral("2345678"));
  EXPECT_EQ(phone.text(), QStringLiteral("(900) 123-45-67")) << "the eleventh digit is dropped";
  EXPECT_EQ(normalizeToE164(phone.text(), field.country()), QStringLiteral("+79001234567"));

  // A country with another mask formats the next edit with it.
  field.setCountry(country("AM"));
  phone.clear();
  QTest::keyClicks(field.input()->lineEdit(), QStringLiteral("101234567"));
  EXPECT_EQ(phone.text(), QStringLiteral("(10) 123-456"));
}

TEST_F(PhoneFieldTest, ANumberTypedWithItsTrunkPrefixOrCallingCodeKeepsItsNationalDigits) {
  struct Case {
    const char* iso;
    QString typed;
    QString shown;
    QString e164;
  };
  const std::vector<Case> cases = {
      {"RU", QStringLiteral("8 999 123 45 67"), QStringLiteral("(999) 123-45-67"),
       QStringLiteral("+79991234567")},
      {"RU", QStringLiteral("8(999)123-45-67"), QStringLiteral("(999) 123-45-67"),
       QStringLiteral("+79991234567")},
      {"RU", QStringLiteral("+7 999 123-45-67"), QStringLiteral("(999) 123-45-67"),
       QStringLiteral("+79991234567")},
      // Ten digits are a national number: its leading 8 is an area code.
      {"RU", QStringLiteral("8001234567"), QStringLiteral("(800) 123-45-67"), QStringLiteral("+78001234567")},
      {"AM", QStringLiteral("+374 10 123456"), QStringLiteral("(10) 123-456"),
       QStringLiteral("+37410123456")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    TextEditingController phone;
    PhoneField field(&phone, country(c.iso), &window_);
    field.setGeometry(0, 0, 360, 80);
    field.show();
    QTest::keyClicks(field.input()->lineEdit(), c.typed);
    EXPECT_EQ(phone.text(), c.shown);
    EXPECT_EQ(normalizeToE164(phone.text(), field.country()), c.e164);
  }
}

TEST_F(PhoneFieldTest, CountryButtonIsInertWhileDisabledAndShowsTheError) {
  TextEditingController phone;
  PhoneField field(&phone, country("RU"), &window_);
  field.setGeometry(0, 0, 360, 80);
  field.show();
  int taps = 0;
  field.setOnCountryTap([&] { ++taps; });
  field.setCountryButtonLabel(QStringLiteral("Choose country, currently selected: Russia"));
  QTest::mouseClick(field.countryButton(), Qt::LeftButton);
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(field.countryButton()->accessibleName(),
            QStringLiteral("Choose country, currently selected: Russia"));

  field.setEnabled(false);
  field.countryButton()->tap();
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(field.countryButton()->accessibleName(), QString()) << "no button role while disabled";

  EXPECT_EQ(field.heightForWidth(360), 52);
  field.setErrorText(QStringLiteral("Enter the full number"));
  auto* error = field.findChild<KitLabel*>(QStringLiteral("phone-field-error"));
  ASSERT_NE(error, nullptr);
  EXPECT_TRUE(error->isVisibleTo(&field));
  EXPECT_GT(field.heightForWidth(360), 52 + 6);
}

}  // namespace
}  // namespace halvoren
