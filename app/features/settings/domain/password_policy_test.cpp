// The password rules and grades on the values that decide them: the trim before counting, UTF-16 units for the
// limits and code points for the grade, the order of the rules, and the four character classes.
#include "app/features/settings/domain/password_policy.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

const QString kEmoji = u"\U0001F600"_s;  // outside the Basic Multilingual Plane: two UTF-16 units

QString repeated(const QString& unit, int times) {
  QString text;
  for (int i = 0; i < times; ++i) text += unit;
  return text;
}

TEST(PasswordPolicyTest, ValidationGivesTheFirstRuleBroken) {
  struct Case {
    const char* name;
    QString password;
    QString phone;
    std::optional<PasswordViolation> violation;
  };
  const QString phone = u"+79991234567"_s;
  const Case cases[] = {
      {"seven characters inside spaces", u"   abcdefg   "_s, QString(), PasswordViolation::tooShort},
      {"a byte-order mark and a no-break space are trimmed", u"\uFEFFabcdefg\u00A0"_s, QString(),
       PasswordViolation::tooShort},
      {"exactly 8 units", u"abcdefgh"_s, QString(), std::nullopt},
      {"exactly 64 units", repeated(u"ab"_s, 32), QString(), std::nullopt},
      {"65 units", repeated(u"ab"_s, 32) + u"c"_s, QString(), PasswordViolation::tooLong},
      {"33 emoji are 66 units", repeated(kEmoji, 33), QString(), PasswordViolation::tooLong},
      {"three emoji and a letter are 7 units", repeated(kEmoji, 3) + u"a"_s, QString(),
       PasswordViolation::tooShort},
      {"four different emoji make 8 units", u"\U0001F600\U0001F601\U0001F602\U0001F603"_s, QString(),
       std::nullopt},
      {"eight Latin letters alike", u"aaaaaaaa"_s, QString(), PasswordViolation::tooSimple},
      {"eight Cyrillic letters alike", u"ёёёёёёёё"_s, QString(), PasswordViolation::tooSimple},
      {"four identical emoji", repeated(kEmoji, 4), QString(), PasswordViolation::tooSimple},
      {"a short repeat is too short first", u"aaaaaaa"_s, QString(), PasswordViolation::tooShort},
      {"a repeat equal to the phone's digits is too simple first", u"11111111"_s, u"+11111111"_s,
       PasswordViolation::tooSimple},
      {"the whole phone", phone, phone, PasswordViolation::equalsPhone},
      {"the phone's digits", u"79991234567"_s, phone, PasswordViolation::equalsPhone},
      {"the phone inside spaces", u" 79991234567 "_s, phone, PasswordViolation::equalsPhone},
      {"digits with an empty phone", u"79991234567"_s, QString(), std::nullopt},
      {"an inner space counts", u"abc defg"_s, QString(), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(validatePassword(c.password, c.phone), c.violation);
  }
}

TEST(PasswordPolicyTest, GradesFollowCodePointsAndClasses) {
  struct Case {
    const char* name;
    QString password;
    PasswordStrength strength;
  };
  const Case cases[] = {
      {"empty", QString(), PasswordStrength::weak},
      {"only spaces", u"    "_s, PasswordStrength::weak},
      {"nine lower-case letters", u"abcdefghi"_s, PasswordStrength::weak},
      {"ten lower-case letters", u"abcdefghij"_s, PasswordStrength::medium},
      {"twelve lower-case letters", u"abcdefghijkl"_s, PasswordStrength::strong},
      {"nine of letters and digits", u"abcde1234"_s, PasswordStrength::medium},
      {"ten of letters and digits", u"abcde12345"_s, PasswordStrength::strong},
      {"spaces around do not count", u"  abcdefghij  "_s, PasswordStrength::medium},
      {"Cyrillic small and capital", u"абвгдЕЖЗ"_s, PasswordStrength::medium},
      {"Cyrillic ten of two cases", u"абвгдЕЖЗИЙ"_s, PasswordStrength::strong},
      {"a diacritic is other", u"abcdé"_s, PasswordStrength::medium},
      {"an inner space is other", u"abc d"_s, PasswordStrength::medium},
      {"ten emoji are ten points of one class", repeated(kEmoji, 10), PasswordStrength::medium},
      {"nine emoji are weak", repeated(kEmoji, 9), PasswordStrength::weak},
      {"eleven digits", u"12345678901"_s, PasswordStrength::medium},
      {"a lone surrogate is one point of other", u"abcdefghi"_s + QChar(0xD800), PasswordStrength::strong},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(gradePassword(c.password), c.strength);
  }
}

}  // namespace
}  // namespace halvoren
