#include "app/features/chat/domain/chat_search_results.h"

#include "app/features/chat/domain/chat_search_results_testing.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

// A hit's headline is the server's escaped excerpt with its matches marked: read as the message's own text.
TEST(ChatSearchResultsTest, AHeadlineReadsAsTheMessagesTextWithoutItsMarks) {
  struct Case {
    QString headline;
    QString text;
  };
  const Case cases[] = {
      {u"sing <mark>&quot;Amazing Grace&quot;</mark> first"_s, u"sing \"Amazing Grace\" first"_s},
      {u"Tom &amp; Jerry&#39;s &lt;3 &gt; &apos;x&apos;"_s, u"Tom & Jerry's <3 > 'x'"_s},
      {u"&#x41;&#1055;&#x1F600;"_s, u"AП😀"_s},
      // A mark the author wrote is escaped by the server and stays in the text.
      {u"&lt;mark&gt;<mark>Easter</mark>&lt;/mark&gt;"_s, u"<mark>Easter</mark>"_s},
      // An ampersand that starts no reference stays as written.
      {u"R&D &unknown; &#xZZ; & done &"_s, u"R&D &unknown; &#xZZ; & done &"_s},
      {u"see you at <mark>Easter</mark> <b>!</b>"_s, u"see you at Easter <b>!</b>"_s},
  };
  for (const Case& c : cases)
    EXPECT_EQ(stripHighlightMarkers(c.headline), c.text) << c.headline.toStdString();
}

// However many ampersands a headline holds, and wherever a ";" stands after them, each character is read a
// bounded number of times: a reference's ";" is looked for only as far as the longest one reaches. The count
// of characters read tells, not the time taken: a reading that goes on to the end of the text for each
// ampersand reads about half the headline per character, ten times the bound at this length, and its work
// (some thirty thousand reads a case) still ends at once, under the sanitizer too.
TEST(ChatSearchResultsTest, AHeadlineOfManyAmpersandsIsReadInOnePass) {
  constexpr qsizetype kReadsPerCharacter = 12;
  constexpr qsizetype kCount = 20 * kReadsPerCharacter;
  const QString ampersands(kCount, u'&');
  struct Case {
    const char* what;
    QString headline;
    QString text;
  };
  const Case cases[] = {
      {"ampersands alone", ampersands, ampersands},
      {"a semicolon at the end", ampersands + u';', ampersands + u';'},
      {"a reference at the end", ampersands + u"amp;"_s, ampersands},
      {"references between them",
       QString(kCount / 2, u'&') + u"&lt;<mark>x</mark>&gt;"_s + QString(kCount / 2, u'&'),
       QString(kCount / 2, u'&') + u"<x>"_s + QString(kCount / 2, u'&')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qsizetype visited = 0;
    EXPECT_EQ(stripHighlightMarkersCounting(c.headline, visited), c.text);
    EXPECT_LE(visited, kReadsPerCharacter * c.headline.size())
        << "read " << visited << " characters of " << c.headline.size();
  }
}

}  // namespace
}  // namespace halvoren
