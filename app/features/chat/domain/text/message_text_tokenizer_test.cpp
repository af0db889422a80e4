#include "app/features/chat/domain/text/message_text_tokenizer.h"

#include "app/core/utils/link_detector.h"
#include "app/features/chat/domain/text/mention_matches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

MessageTextToken plain(const QString& t) { return {MessageTokenKind::plain, t, std::nullopt}; }
MessageTextToken mention(const QString& t) { return {MessageTokenKind::mention, t, std::nullopt}; }
MessageTextToken link(const QString& t, const QString& url) { return {MessageTokenKind::link, t, url}; }

QString describe(const QList<MessageTextToken>& tokens) {
  QStringList parts;
  for (const auto& t : tokens) parts.append(t.toString());
  return parts.join(u", "_s);
}

TEST(MessageTextTokenizerTest, CutsTextIntoPlainLinksAndKnownMentions) {
  struct Case {
    const char* what;
    QString text;
    QSet<QString> known;
    QList<MessageTextToken> expected;
  };
  const QSet<QString> anna{u"anna"_s};
  const Case cases[] = {
      {"empty text", u""_s, anna, {}},
      {"known mention", u"hi @anna"_s, anna, {plain(u"hi "_s), mention(u"@anna"_s)}},
      {"no known handles", u"hi @anna"_s, {}, {plain(u"hi @anna"_s)}},
      {"unknown handle", u"hi @boris"_s, anna, {plain(u"hi @boris"_s)}},
      {"case of the handle ignored", u"@Anna!"_s, anna, {mention(u"@Anna"_s), plain(u"!"_s)}},
      {"@ after a letter", u"mail@anna"_s, anna, {plain(u"mail@anna"_s)}},
      {"@ after an underscore", u"x_@anna"_s, anna, {plain(u"x_@anna"_s)}},
      {"@ after Cyrillic starts a mention",
       u"привет@anna"_s,
       anna,
       {plain(u"привет"_s), mention(u"@anna"_s)}},
      {"handle ends at a Cyrillic letter", u"@annaя"_s, anna, {mention(u"@anna"_s), plain(u"я"_s)}},
      {"only a link",
       u"https://example.com/a"_s,
       anna,
       {link(u"https://example.com/a"_s, u"https://example.com/a"_s)}},
      {"mention inside a link path",
       u"see https://example.com/@anna ok"_s,
       anna,
       {plain(u"see "_s), link(u"https://example.com/@anna"_s, u"https://example.com/@anna"_s),
        plain(u" ok"_s)}},
      {"link and mention in order",
       u"@anna: example.com"_s,
       anna,
       {mention(u"@anna"_s), plain(u": "_s), link(u"example.com"_s, u"https://example.com"_s)}},
      {"two mentions back to back",
       u"@anna @anna"_s,
       anna,
       {mention(u"@anna"_s), plain(u" "_s), mention(u"@anna"_s)}},
  };
  for (const Case& c : cases) {
    const auto tokens = tokenizeMessageText(c.text, c.known);
    EXPECT_EQ(tokens, c.expected) << c.what << ": " << describe(tokens).toStdString();
  }
}

// The tokens by their definition, with no care for speed: every link, and every known mention that overlaps
// no link, in text order, the gaps plain.
QList<MessageTextToken> tokensByDefinition(const QString& text, const QSet<QString>& known) {
  struct Span {
    int start;
    int end;
    MessageTextToken token;
  };
  const QList<DetectedLink> links = detectLinks(text);
  QList<Span> spans;
  for (const DetectedLink& l : links) spans.append({l.start, l.end, link(l.text, l.url)});
  for (const MentionMatch& m : findMentions(text)) {
    const bool inLink = std::any_of(links.begin(), links.end(), [&](const DetectedLink& l) {
      return m.start < l.end && m.end > l.start;
    });
    if (!inLink && known.contains(m.handle.toLower()))
      spans.append({m.start, m.end, mention(text.mid(m.start, m.end - m.start))});
  }
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.start < b.start; });
  QList<MessageTextToken> tokens;
  int at = 0;
  for (const Span& s : spans) {
    if (s.start > at) tokens.append(plain(text.mid(at, s.start - at)));
    tokens.append(s.token);
    at = s.end;
  }
  if (at < text.size()) tokens.append(plain(text.mid(at)));
  return tokens;
}

// Texts made of pieces where mentions and links meet in every way: a mention in a link's path or query, an
// e-mail address that holds a handle, a link right after a mention, brackets, Cyrillic and emoji between.
TEST(MessageTextTokenizerTest, MixedTextsGiveTheSameTokensAsTheirDefinition) {
  const QString pieces[] = {
      u"@anna"_s,
      u"@Boris_2"_s,
      u"@carl"_s,
      u" "_s,
      u", "_s,
      u"\n"_s,
      u"example.com"_s,
      u"https://example.com/@anna"_s,
      u"https://a.org/x?u=@boris_2#@anna"_s,
      u"anna@mail.ru"_s,
      u"mail@anna"_s,
      u"(see https://a.org/(b))"_s,
      u"привет"_s,
      u"😀"_s,
      u"@"_s,
      u"."_s,
      u"www.test.org:8080/p"_s,
      u"@anna."_s,
  };
  const QSet<QString> known{u"anna"_s, u"boris_2"_s};
  std::mt19937 random(20261227);
  std::uniform_int_distribution<int> pick(0, int(std::size(pieces)) - 1);
  std::uniform_int_distribution<int> length(1, 24);
  for (int round = 0; round < 3000; ++round) {
    QString text;
    for (int n = length(random); n > 0; --n) text += pieces[pick(random)];
    const auto tokens = tokenizeMessageText(text, known);
    ASSERT_EQ(tokens, tokensByDefinition(text, known)) << text.toStdString();
  }
}

// Only the head of a very long text is searched: the tail, and a link or mention the cut may have split,
// stay one plain run, and the tokens still give back the whole text.
TEST(MessageTextTokenizerTest, OnlyTheFirst64KiUnitsAreSearched) {
  const QSet<QString> anna{u"anna"_s};
  const QString filler(kTokenizedTextLimit - 20, u'x');
  const QString head = u"@anna "_s + filler.left(kTokenizedTextLimit - 27) + u" "_s;  // 64 Ki - 20 units
  struct Case {
    const char* what;
    QString text;
    QList<MessageTextToken> expected;
  };
  const QString across = u"https://example.com/abcdefghijklmnopqrstuvwxyz"_s;  // crosses the cut
  const QString tail = u" example.com and @anna"_s + QString(100, u'y');
  const Case cases[] = {
      {"links and mentions past the cut",
       head + QString(19, u'z') + tail,
       {mention(u"@anna"_s), plain(head.mid(5) + QString(19, u'z') + tail)}},
      {"a link across the cut", head + across, {mention(u"@anna"_s), plain(head.mid(5) + across)}},
      {"a link that ends before the cut",
       head + u"a.org"_s + QString(20, u' ') + tail,
       {mention(u"@anna"_s), plain(head.mid(5)), link(u"a.org"_s, u"https://a.org"_s),
        plain(QString(20, u' ') + tail)}},
  };
  for (const Case& c : cases) {
    const auto tokens = tokenizeMessageText(c.text, anna);
    EXPECT_EQ(tokens, c.expected) << c.what;
    QString joined;
    for (const auto& t : tokens) joined += t.text;
    EXPECT_EQ(joined, c.text) << c.what;
  }
  // The cut never falls inside a surrogate pair.
  const QString emoji = QString(kTokenizedTextLimit - 1, u'x') + u"😀 example.com"_s;
  const auto tokens = tokenizeMessageText(emoji, anna);
  ASSERT_EQ(tokens.size(), 1);
  EXPECT_EQ(tokens.first(), plain(emoji));
}

TEST(MessageTextTokenizerTest, MentionHandleIsLowerCasedWithoutTheAt) {
  EXPECT_EQ(mention(u"@AnNa_1"_s).handle(), std::optional<QString>(u"anna_1"_s));
  EXPECT_EQ(plain(u"@anna"_s).handle(), std::nullopt);
}

}  // namespace
}  // namespace halvoren
