#include "app/features/share_receive/domain/share_task_prefill.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

// Words of `word` joined by single spaces until the line is exactly `length` units long; the last
// space before position `length` is where a cut at a word lands.
QString prefillWords(int length, const QString& word = u"abcd"_s) {
  QString line;
  while (line.size() < length) {
    if (!line.isEmpty()) line += u' ';
    line += word;
  }
  return line.left(length);
}

SharedPayload prefillPayload(QStringList texts, QList<QUrl> urls = {}) {
  SharedPayload p;
  p.texts = std::move(texts);
  p.urls = std::move(urls);
  return p;
}

struct PrefillCase {
  const char* name;
  SharedPayload payload;
  QString title;
  std::optional<QString> description;
};

TEST(ShareTaskPrefillTest, TitleAndDescriptionFromTheSharedText) {
  const QString longWords = prefillWords(600, u"abcdef"_s);
  // In "abcdef abcdef …" the spaces sit at 6, 13, 20, …: the last one inside the first 500 is at 496, and the
  // line ends in a letter.
  const QString noSpaceAfter250 = u"head "_s + QString(595, u'x');
  const QString linkText = u"https://example.org/a?b=1"_s;
  const std::vector<PrefillCase> cases = {
      {"two lines", prefillPayload({u"Buy milk\nand bread"_s}), u"Buy milk"_s, u"and bread"_s},
      {"one 600-character line with spaces", prefillPayload({longWords}), longWords.left(496), longWords},
      {"a 600-character line without whitespace after 250", prefillPayload({noSpaceAfter250}),
       noSpaceAfter250.left(500), noSpaceAfter250},
      {"only a link", prefillPayload({}, {QUrl(linkText)}), QString(), linkText},
      {"text and two links", prefillPayload({u"Read this"_s}, {QUrl(linkText), QUrl(u"https://b.example"_s)}),
       u"Read this"_s, linkText + u"\nhttps://b.example"_s},
      {"texts are joined before the first line is taken", prefillPayload({u"  One  "_s, u"Two"_s}), u"One"_s,
       u"Two"_s},
      {"blank text", prefillPayload({u"   "_s}), QString(), std::nullopt},
  };
  for (const PrefillCase& c : cases) {
    const ShareTaskPrefill prefill = ShareTaskPrefill::of(c.payload);
    EXPECT_EQ(prefill.title, c.title) << c.name;
    EXPECT_EQ(prefill.description, c.description) << c.name;
  }
}

TEST(ShareTaskPrefillTest, CutsNeverSplitASurrogatePair) {
  const QString emoji = u"\U0001F600"_s;  // two UTF-16 units
  // No whitespace after 250: the 500-unit cut would end between the two halves of the emoji.
  const QString title = QString(499, u'a') + emoji + QString(100, u'b');
  const QString cutTitle = cutShareTaskTitle(title);
  EXPECT_EQ(cutTitle, QString(499, u'a'));

  const QString body = u"Title\n"_s + QString(3999, u'c') + emoji + u"tail"_s;
  const ShareTaskPrefill prefill = ShareTaskPrefill::of(prefillPayload({body}));
  ASSERT_TRUE(prefill.description.has_value());
  EXPECT_EQ(prefill.description->size(), 3999);
  EXPECT_FALSE(prefill.description->back().isHighSurrogate());
}

TEST(ShareTaskPrefillTest, TitleLimitsAtTheirEdges) {
  const struct {
    const char* name;
    QString line;
    QString title;
  } cases[] = {
      {"500 units stay whole", QString(500, u'a'), QString(500, u'a')},
      {"the cut drops trailing blanks", QString(490, u'a') + u"     "_s + QString(100, u'b'),
       QString(490, u'a')},
      {"a space exactly at 250 does not move the cut", QString(250, u'a') + u" "_s + QString(349, u'b'),
       (QString(250, u'a') + u" "_s + QString(349, u'b')).left(500)},
      {"a space at 251 does", QString(251, u'a') + u" "_s + QString(348, u'b'), QString(251, u'a')},
  };
  for (const auto& c : cases) EXPECT_EQ(cutShareTaskTitle(c.line), c.title) << c.name;
}

}  // namespace
}  // namespace halvoren
