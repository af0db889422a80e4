#include "app/core/utils/graphemes.h"
#include "app/core/utils/initials.h"
#include "app/core/utils/legal_name.h"
#include "app/core/utils/person_names.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

TEST(CapitalizePersonNameTest, CapitalisesTheFirstLetterOfEachHyphenatedWord) {
  const std::pair<const char*, const char*> cases[] = {
      {"аб-вг", "Аб-Вг"},
      {"ab cd", "Ab cd"},
      {"aBC", "ABC"},
      {"1a", "1A"},
      {"-ян", "-Ян"},
      {"", ""},
      {"(anna)", "(Anna)"},
      // A combining accent stays on its letter, which is upper-cased with it.
      {"е\xCC\x81ва", "Е\xCC\x81ва"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(capitalizePersonName(u8(in)), u8(out)) << in;
}

TEST(PersonDisplayNameTest, JoinsAndTrims) {
  EXPECT_EQ(personDisplayName(u"Anna"_s, std::nullopt), u"Anna"_s);
  EXPECT_EQ(personDisplayName(u""_s, u"Ivanova"_s), u"Ivanova"_s);
  EXPECT_EQ(personDisplayName(u"Anna"_s, u"Ivanova"_s), u"Anna Ivanova"_s);
}

TEST(PersonNameInputFormatterTest, KeepsAnAlreadyCapitalisedValueAndTheSelection) {
  const TextEditValue typed{u"anna"_s, 4, 4};
  EXPECT_EQ(PersonNameInputFormatter::formatEditUpdate({}, typed), (TextEditValue{u"Anna"_s, 4, 4}));
  const TextEditValue fine{u"Anna"_s, 2, 3};
  EXPECT_EQ(PersonNameInputFormatter::formatEditUpdate({}, fine), fine);
}

TEST(PersonNameInputFormatterTest, CapitalisesWhileTypingInAField) {
  QLineEdit field;
  PersonNameInputFormatter::attach(&field);
  field.show();
  QTest::keyClicks(&field, "mary-ann");
  EXPECT_EQ(field.text(), u"Mary-Ann"_s);
  EXPECT_EQ(field.cursorPosition(), 8);
}

TEST(HalvorenInitialsTest, TakesTheFirstLetterOfUpToTwoWords) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"аб вг", "?", "АВ"}, {"ab cd ef", "?", "AC"}, {"  ab \t  cd  ", "?", "AC"},
      {"(ab)", "?", "A"},   {"12 34", "?", "?"},     {"", "?", "?"},
      {"", "", ""},         {"12 ab", "?", "A"},
  };
  for (const auto& [name, fallback, out] : cases) {
    EXPECT_EQ(halvorenInitials(u8(name), u8(fallback)), u8(out)) << name;
  }
  EXPECT_EQ(halvorenInitials(u"x"_s), u"X"_s);
}

TEST(HalvorenFirstLetterTest, FindsTheFirstLetter) {
  EXPECT_EQ(halvorenFirstLetter(u"42 ab"_s), std::optional<QString>(u"A"_s));
  EXPECT_EQ(halvorenFirstLetter(u"123"_s), std::nullopt);
  EXPECT_EQ(halvorenFirstLetter(u8("—ёж")), std::optional<QString>(u8("Ё")));
}

// Each thread walks its texts with an iterator of its own: threads splitting names at once all get them whole.
TEST(GraphemesTest, ThreadsSplittingAtOnceEachGetTheirOwnClusters) {
  const QString family = u8("👨‍👩‍👧 Ёлка");
  const QStringList expected{u8("👨‍👩‍👧"), u" "_s, u8("Ё"), u8("л"), u8("к"), u8("а")};
  std::atomic<int> wrong = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 500; ++i) {
        if (graphemes(family) != expected || graphemeCount(u"ab"_s) != 2) ++wrong;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_EQ(graphemes(family), expected);
}

TEST(NormalizeLegalNameTest, BringsCapitalsToSentenceCaseWithGuillemets) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"   \t ", ""},
      {"ООО \"ЛУЧ\"", "ООО «Луч»"},
      {"АНО \xE2\x80\x9E"
       "СВЕТ\xE2\x80\x9C",
       "АНО «Свет»"},
      {"Церковь  \"Надежда\"   города", "Церковь «Надежда» города"},
      {"ЦЕРКОВЬ ЕХБ \"НАДЕЖДА\" СЕВЕРНОГО РАЙОНА", "Церковь ЕХБ «Надежда» северного района"},
      {"ЦЕРКОВЬ \"НАДЕЖДА", "Церковь \"надежда"},
      {"\xE2\x80\x9CHOPE\xE2\x80\x9D CHURCH", "«Hope» church"},
      {"МРО ХВЕ РФ", "МРО ХВЕ РФ"},
      {"ООО1 ООО", "Ооо1 ООО"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(normalizeLegalName(u8(in)), u8(out)) << in;
  EXPECT_EQ(normalizeLegalName(std::nullopt), QString());
}

}  // namespace
}  // namespace halvoren
