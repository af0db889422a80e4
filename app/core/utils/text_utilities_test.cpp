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

// A face's one character is the first that draws something: what a name opens with that shows nothing (a
// direction control, a mark of the reading order, a byte order mark, a stand-in for an object, a line break,
// a space) or a mark with no letter under it is passed over, so that the face never paints it as its letter.
TEST(HalvorenFirstCharacterTest, SkipsWhatDrawsNothingAndKeepsAnyCharacterWhole) {
  const struct {
    const char* label;
    QString name;
    QString shown;
  } cases[] = {
      {"a Latin name", u"anna"_s, u"A"_s},
      {"a Cyrillic name", u"ёлка"_s, u"Ё"_s},
      {"a letter with its mark", u"е\u0301ва"_s, u"Е\u0301"_s},
      {"an emoji", u"\U0001F600 Smile"_s, u"\U0001F600"_s},
      {"a family of emoji, joined", u"\U0001F468\u200D\U0001F469\u200D\U0001F467"_s,
       u"\U0001F468\u200D\U0001F469\u200D\U0001F467"_s},
      {"a digit", u"42 ab"_s, u"4"_s},
      {"a right-to-left isolate first", u"\u2067eve"_s, u"E"_s},
      {"a right-to-left override first", u"\u202Emallory"_s, u"M"_s},
      {"a right-to-left mark first", u"\u200Fomar"_s, u"O"_s},
      {"a byte order mark first", u"\uFEFFboris"_s, u"B"_s},
      {"a stand-in for an object first", u"\uFFFC\uFFFCvera"_s, u"V"_s},
      {"an annotation's anchor first", u"\uFFF9gleb"_s, u"G"_s},
      {"a combining mark first", u"\u0301dina"_s, u"D"_s},
      {"marks and a line separator first", u"\u0317\u0320\u2028 \u00A0lev"_s, u"L"_s},
      {"a Hebrew name after a mark of direction", u"\u200Eשי"_s, u"ש"_s},
      {"an empty name", QString(), u"?"_s},
      {"controls and marks alone", u"\u202E\u2066\u200F\uFEFF\uFFFC\u0301 "_s, u"?"_s},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(halvorenFirstCharacter(c.name), c.shown) << c.label;
  }
  EXPECT_EQ(halvorenFirstCharacter(u"\u202E"_s, QString()), QString()) << "the fallback given";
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
