#include "foundation/sql/text_contains.h"

#include "foundation/sql/sql_connection.h"
#include "foundation/sql/sql_error.h"

#include <gtest/gtest.h>

namespace halvoren::foundation {
namespace {

using namespace Qt::StringLiterals;

class TextContainsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    c_.open(u":memory:"_s);
    registerTextContains(c_);
  }
  bool sqlContains(const SqlValue& haystack, const SqlValue& needle) {
    return c_.select(u"SELECT text_contains(?, ?)"_s, {haystack, needle}).first().at(0).toBool();
  }
  SqlConnection c_;
};

TEST_F(TextContainsTest, IgnoresCaseInEveryScriptAndMatchesLiterally) {
  struct Case {
    QString haystack;
    QString needle;
    bool expected;
  };
  const QList<Case> cases = {
      {u"Анна"_s, u"АННА"_s, true},
      {u"Анна"_s, u"анна"_s, true},
      {u"Анна Петрова"_s, u"ПЕТР"_s, true},
      {u"Анна"_s, u"Ольга"_s, false},
      {u"ΟΔΟΣ"_s, u"οδός"_s, false},
      {u"ΟΔΟΣ"_s, u"οδος"_s, true},
      {u"ὁδός"_s, u"ΌΣ"_s, true},
      {u"Straße"_s, u"STRASSE"_s, false},
      {u"100% sure"_s, u"0%"_s, true},
      {u"1000 sure"_s, u"0%"_s, false},
      {u"snake_case"_s, u"E_C"_s, true},
      {u"snakeXcase"_s, u"e_c"_s, false},
      {u"it's"_s, u"T'S"_s, true},
      {u"anything"_s, u""_s, true},
      {u""_s, u"a"_s, false},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE((tc.haystack + u" / "_s + tc.needle).toStdString());
    EXPECT_EQ(sqlContains(tc.haystack, tc.needle), tc.expected);
    EXPECT_EQ(textContains(tc.haystack, tc.needle), tc.expected);
  }
}

TEST_F(TextContainsTest, RefusesArgumentsThatAreNotTexts) {
  for (const SqlValue& odd : {SqlValue(), SqlValue(qint64(5)), SqlValue(QByteArray("x"))}) {
    EXPECT_THROW(sqlContains(u"5"_s, odd), SqlError);
    EXPECT_THROW(sqlContains(odd, u"5"_s), SqlError);
  }
}

}  // namespace
}  // namespace halvoren::foundation
