// What the contact forms make of typed entries: the phone through the numbering plan, the username, the
// country of a stored phone, and the order in which the checks of the create and edit forms fail.
#include "app/features/contacts/presentation/create_contact_input.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

Country countryOf(const char* iso) { return *countryByIsoCode(QString::fromLatin1(iso)); }

std::optional<QString> phoneFrom(const QString& typed, const char* iso) {
  return normalizeContactPhone(normalizeToE164(typed, countryOf(iso)));
}

TEST(NormalizeContactPhoneTest, TypedNumbersBecomeTheInternationalFormOrNothing) {
  struct Case {
    QString typed;
    const char* iso;
    std::optional<QString> sent;
  };
  const std::vector<Case> cases = {
      {u"8 999 123-45-67"_s, "RU", u"+79991234567"_s},
      {u"8 (999) 123 45 67"_s, "RU", u"+79991234567"_s},
      {u"+7 999 123-45-67"_s, "RU", u"+79991234567"_s},
      {u"(999) 123-45-67"_s, "RU", u"+79991234567"_s},
      {u"123"_s, "RU", std::nullopt},
      {u"000 000 00 00"_s, "RU", std::nullopt},
      {u"(10) 123-456"_s, "AM", u"+37410123456"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    EXPECT_EQ(phoneFrom(c.typed, c.iso), c.sent);
  }
  EXPECT_EQ(normalizeContactPhone(u"   "_s), std::nullopt);
  EXPECT_EQ(normalizeContactPhone(u"+7 not a number"_s), std::nullopt);
  EXPECT_EQ(normalizeContactPhone(u" +7 999 123 45 67 "_s), u"+79991234567"_s);
}

TEST(NormalizeUsernameInputTest, DropsOneAtSignAndLowerCases) {
  const std::vector<std::pair<QString, std::optional<QString>>> cases = {
      {u"@Anna.Smith"_s, u"anna.smith"_s},
      {u"  bob_1 "_s, u"bob_1"_s},
      {u"@@Bob"_s, u"@bob"_s},
      {u"@"_s, std::nullopt},
      {u"  "_s, std::nullopt},
      {u"Иван"_s, u"иван"_s},
  };
  for (const auto& [typed, expected] : cases)
    EXPECT_EQ(normalizeUsernameInput(typed), expected) << typed.toStdString();
}

TEST(ContactPhoneCountryTest, AStoredPhoneOpensInItsOwnCountryWithItsNationalDigits) {
  struct Case {
    std::optional<QString> stored;
    QString iso;
    QString digits;
  };
  const std::vector<Case> cases = {
      {std::nullopt, u"RU"_s, u""_s},
      {u"  "_s, u"RU"_s, u""_s},
      {u"+79991234567"_s, u"RU"_s, u"9991234567"_s},
      // +7 7xx is Kazakhstan's part of the shared calling code.
      {u"+77011234567"_s, u"KZ"_s, u"7011234567"_s},
      {u"+37410123456"_s, u"AM"_s, u"10123456"_s},
      // A number the parser rejects: Russia, and whatever digits follow the "+7".
      {u"+7 (abc) 12"_s, u"RU"_s, u"12"_s},
      {u"+44 20 7946 0958"_s, u"RU"_s, u"442079460958"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.value_or(u"<none>"_s).toStdString());
    const Country country = contactPhoneCountry(c.stored);
    EXPECT_EQ(country.isoCode, c.iso);
    EXPECT_EQ(contactPhoneNationalDigits(c.stored, country), c.digits);
  }
}

TEST(CheckCreateContactFormTest, TheFirstFailingCheckWinsAndAPassingEntryIsWhatIsSent) {
  const Country ru = countryOf("RU");
  struct Case {
    const char* what;
    ContactFormEntry entry;
    ContactFormProblem problem;
  };
  const std::vector<Case> cases = {
      {"blank first name beats everything",
       {u"   "_s, u"Lee"_s, u"123"_s, u"a b"_s},
       ContactFormProblem::firstNameMissing},
      {"an invalid phone blocks a valid username",
       {u"Anna"_s, {}, u"123"_s, u"anna"_s},
       ContactFormProblem::phoneInvalid},
      {"too short", {u"Anna"_s, {}, {}, u"ab"_s}, ContactFormProblem::usernameInvalid},
      {"Cyrillic", {u"Anna"_s, {}, {}, u"иван"_s}, ContactFormProblem::usernameInvalid},
      {"a blank inside", {u"Anna"_s, {}, {}, u"anna smith"_s}, ContactFormProblem::usernameInvalid},
      {"two at signs keep one", {u"Anna"_s, {}, {}, u"@@Bob"_s}, ContactFormProblem::usernameInvalid},
      {"31 characters", {u"Anna"_s, {}, {}, QString(31, u'a')}, ContactFormProblem::usernameInvalid},
      {"neither phone nor username",
       {u"Anna"_s, u"Lee"_s, u"  "_s, u"@"_s},
       ContactFormProblem::phoneOrUsernameMissing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(checkCreateContactForm(c.entry, ru).problem, c.problem);
  }

  ContactFormCheck phoneOnly = checkCreateContactForm({u" Anna "_s, u"  "_s, u"8 999 123-45-67"_s, {}}, ru);
  EXPECT_EQ(phoneOnly, (ContactFormCheck{ContactFormProblem::none, u"Anna"_s, std::nullopt, u"+79991234567"_s,
                                         std::nullopt}));
  ContactFormCheck usernameOnly = checkCreateContactForm({u"Anna"_s, u" Smith "_s, {}, u"@Anna.Smith"_s}, ru);
  EXPECT_EQ(usernameOnly, (ContactFormCheck{ContactFormProblem::none, u"Anna"_s, u"Smith"_s, std::nullopt,
                                            u"anna.smith"_s}));
  EXPECT_EQ(checkCreateContactForm({u"Anna"_s, {}, {}, QString(30, u'a')}, ru).problem,
            ContactFormProblem::none);
}

TEST(CheckEditContactFormTest, AFieldTheUserEmptiedIsSentAsRemovedAndOneNeverFilledIsLeftOut) {
  const Country ru = countryOf("RU");
  struct Case {
    const char* what;
    ContactFormEntry entry;
    std::optional<QString> storedLast;
    std::optional<QString> storedPhone;
    std::optional<QString> sentLast;
    std::optional<QString> sentPhone;
  };
  const std::vector<Case> cases = {
      {"phone emptied", {u"Anna"_s, u"Lee"_s, u""_s, {}}, u"Lee"_s, u"+79991234567"_s, u"Lee"_s, u""_s},
      {"both emptied", {u"Anna"_s, u" "_s, u" "_s, {}}, u"Lee"_s, u"+79991234567"_s, u""_s, u""_s},
      {"never had a phone", {u"Anna"_s, {}, {}, {}}, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {"stored blank phone", {u"Anna"_s, {}, {}, {}}, std::nullopt, u"  "_s, std::nullopt, std::nullopt},
      {"changed",
       {u"Anna"_s, u"Li"_s, u"8 999 765 43 21"_s, {}},
       u"Lee"_s,
       u"+79991234567"_s,
       u"Li"_s,
       u"+79997654321"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ContactFormCheck check = checkEditContactForm(c.entry, ru, c.storedLast, c.storedPhone);
    EXPECT_EQ(check.problem, ContactFormProblem::none);
    EXPECT_EQ(check.lastName, c.sentLast);
    EXPECT_EQ(check.phone, c.sentPhone);
    EXPECT_EQ(check.username, std::nullopt);
  }
  EXPECT_EQ(checkEditContactForm({u" "_s, {}, u"123"_s, {}}, ru, {}, {}).problem,
            ContactFormProblem::firstNameMissing);
  EXPECT_EQ(checkEditContactForm({u"Anna"_s, {}, u"123"_s, {}}, ru, {}, {}).problem,
            ContactFormProblem::phoneInvalid);
}

}  // namespace
}  // namespace halvoren
