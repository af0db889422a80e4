// The covenant text format: paragraphs, quotations and the blank lines between them, line endings and
// Unicode white space; and the split of an item's scripture line.
#include "app/features/giving/domain/covenant_body_text_blocks.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

CovenantTextBlock para(const QString& text) { return CovenantTextBlock{text, false}; }
CovenantTextBlock quote(const QString& text) { return CovenantTextBlock{text, true}; }

TEST(CovenantBodyTextBlocksTest, TheWorkedExampleGivesThreeBlocks) {
  const QString text = u"First line\n  second line  \n\n> Quoted\n>\n>   more\n> > nested\nAfter"_s;
  const QList<CovenantTextBlock> expected = {
      para(u"First line\nsecond line"_s),
      quote(u"Quoted\n\nmore\n> nested"_s),
      para(u"After"_s),
  };
  EXPECT_EQ(parseCovenantBlocks(text), expected);
}

TEST(CovenantBodyTextBlocksTest, EachRuleOfTheFormat) {
  const struct {
    const char* label;
    QString text;
    QList<CovenantTextBlock> blocks;
  } cases[] = {
      {"empty", u""_s, {}},
      {"blank lines only", u"  \n\t\n\u3000\n"_s, {}},
      {"one long line",
       u"I will gather with the church whenever I can and pray for it."_s,
       {para(u"I will gather with the church whenever I can and pray for it."_s)}},
      {"carriage returns only are one line", u"a\rb\rc"_s, {para(u"a\rb\rc"_s)}},
      {"an indented quotation line", u"  > indented"_s, {quote(u"indented"_s)}},
      {"no space after the mark", u">text"_s, {quote(u"text"_s)}},
      {"only one mark is removed", u"> > nested"_s, {quote(u"> nested"_s)}},
      {"a bare mark opens nothing", u">\n> First"_s, {quote(u"First"_s)}},
      {"a bare mark at the end is trimmed", u"> Last\n>"_s, {quote(u"Last"_s)}},
      {"a quotation then a paragraph line", u"> Quoted\nPlain"_s, {quote(u"Quoted"_s), para(u"Plain"_s)}},
      {"a paragraph line then a quotation", u"Plain\n> Quoted"_s, {para(u"Plain"_s), quote(u"Quoted"_s)}},
      {"a run of blank lines", u"One\n\n\n\nTwo"_s, {para(u"One"_s), para(u"Two"_s)}},
      {"Unicode spaces around lines", u"\u00A0\u2003One\uFEFF\n\u202FTwo\u205F"_s, {para(u"One\nTwo"_s)}},
      {"a quotation line of spaces after the mark", u"> A\n>    \n> B"_s, {quote(u"A\n\nB"_s)}},
  };
  for (const auto& c : cases) EXPECT_EQ(parseCovenantBlocks(c.text), c.blocks) << c.label;
}

TEST(CovenantBodyTextBlocksTest, WindowsLineEndingsGiveTheSameBlocks) {
  const QString unix = u"First\nsecond\n\n> Quoted\n>\n> more\nAfter"_s;
  QString windows = unix;
  windows.replace(u"\n"_s, u"\r\n"_s);
  EXPECT_EQ(parseCovenantBlocks(windows), parseCovenantBlocks(unix));
  EXPECT_EQ(parseCovenantBlocks(windows).size(), 3);
}

TEST(CovenantBodyTextBlocksTest, ScriptureReferencesInTheirOrder) {
  const struct {
    const char* label;
    std::optional<QString> text;
    QStringList parts;
  } cases[] = {
      {"dots and semicolons", u"Jn 3:16 · Rom 5:8; Ps 23"_s, {u"Jn 3:16"_s, u"Rom 5:8"_s, u"Ps 23"_s}},
      {"separators only", u" ; ; "_s, {}},
      {"absent", std::nullopt, {}},
      {"blank", u"   "_s, {}},
      {"one reference", u"  Heb 10:25 "_s, {u"Heb 10:25"_s}},
      {"empty parts between", u"Gal 6:2;;· Jas 5:16·"_s, {u"Gal 6:2"_s, u"Jas 5:16"_s}},
  };
  for (const auto& c : cases) EXPECT_EQ(scriptureParts(c.text), c.parts) << c.label;
}

}  // namespace
}  // namespace halvoren
