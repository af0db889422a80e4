#include "app/features/chat/text/message_text_tokenizer.h"

#include <gtest/gtest.h>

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

TEST(MessageTextTokenizerTest, MentionHandleIsLowerCasedWithoutTheAt) {
  EXPECT_EQ(mention(u"@AnNa_1"_s).handle(), std::optional<QString>(u"anna_1"_s));
  EXPECT_EQ(plain(u"@anna"_s).handle(), std::nullopt);
}

}  // namespace
}  // namespace halvoren
