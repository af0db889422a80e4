#include "app/core/utils/link_detector.h"

#include <QtCore/QUrl>

#include <gtest/gtest.h>

#include <random>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

QString s(const char* utf8) { return QString::fromUtf8(utf8); }

TEST(LinkDetectorTest, FindsTrimsAndConvertsLinks) {
  struct Case {
    const char* text;
    QList<DetectedLink> links;
  };
  const Case cases[] = {
      {"see example.com now", {{4, 15, s("example.com"), s("https://example.com")}}},
      {"Go to www.example.org/path?x=1.",
       {{6, 30, s("www.example.org/path?x=1"), s("https://www.example.org/path?x=1")}}},
      {"(see https://example.net/a)", {{5, 26, s("https://example.net/a"), s("https://example.net/a")}}},
      {"https://en.wikipedia.org/wiki/Foo_(bar)",
       {{0, 39, s("https://en.wikipedia.org/wiki/Foo_(bar)"), s("https://en.wikipedia.org/wiki/Foo_(bar)")}}},
      {"mail a.b+c@mail.example.ru please",
       {{5, 26, s("a.b+c@mail.example.ru"), s("mailto:a.b+c@mail.example.ru")}}},
      {"write a@b.com.", {}},
      {"EXAMPLE.COM", {{0, 11, s("EXAMPLE.COM"), s("https://EXAMPLE.COM")}}},
      {"192.168.0.1 notes.txt file.pdf version 1.2.3", {}},
      {"hello.world and example.dev",
       {{0, 11, s("hello.world"), s("https://hello.world")},
        {16, 27, s("example.dev"), s("https://example.dev")}}},
      {"/path/example.com", {}},
      {"example.com:8080/a", {{0, 18, s("example.com:8080/a"), s("https://example.com:8080/a")}}},
      {"«https://example.net/a»", {{1, 22, s("https://example.net/a"), s("https://example.net/a")}}},
      {"сайт пример.рф!", {{5, 14, s("пример.рф"), s("https://пример.рф")}}},
      {"example.com.foo", {{0, 11, s("example.com"), s("https://example.com")}}},
      {"http:// nothing", {}},
      {"", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(detectLinks(s(c.text)), c.links) << c.text;
  }
}

TEST(LinkDetectorTest, TextForDiagnostics) {
  EXPECT_EQ(detectLinks(s("see example.com now")).value(0).toString(),
            s("DetectedLink(4-15, example.com -> https://example.com)"));
}

// Inputs that make a backtracking matcher of the same pattern take quadratic or worse time are read in one
// pass: the count of characters looked at tells, not the time taken. At this length a matcher that went back
// over the text would look at some thousand characters per character, far past the bound, and still end at
// once.
TEST(LinkDetectorTest, LongCraftedTextsAreReadInOnePass) {
  constexpr qsizetype kReadsPerCharacter = 32;
  const int n = 2'000;
  struct Case {
    const char* what;
    QString text;
    qsizetype links;
  };
  const Case cases[] = {
      {"one long word", QString(n, u'a'), 0},
      {"dots between letters", QStringLiteral("a.").repeated(n / 2), 0},
      {"at signs between letters", QStringLiteral("a@").repeated(n / 2), 0},
      {"addresses without an end", QStringLiteral("x@a.").repeated(n / 4) + u'1', 0},
      {"an address and closing brackets", QStringLiteral("http://a") + QString(n, u')'), 1},
      {"a domain and opening brackets", QStringLiteral("example.com/") + QStringLiteral("(").repeated(n), 1},
      {"many domains", QStringLiteral("a.com ").repeated(n / 6), n / 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LinkScanCost cost;
    EXPECT_EQ(detectLinks(c.text, &cost).size(), c.links);
    EXPECT_LE(cost.visited, kReadsPerCharacter * c.text.size())
        << "not one pass: " << cost.visited << " characters looked at for " << c.text.size();
  }
}

// What a found address opens, by its definition: the URL parser decides whether it has a host.
std::optional<QString> urlByDefinition(const QString& text) {
  QString candidate;
  const QString lower = text.toLower();
  if (lower.startsWith(QLatin1String("http://")) || lower.startsWith(QLatin1String("https://"))) {
    candidate = text;
  } else if (text.contains(u'@') && !text.contains(u'/')) {
    return QStringLiteral("mailto:") + text;
  } else {
    candidate = QStringLiteral("https://") + text;
  }
  const QUrl url(candidate);
  if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
  return candidate;
}

// Hosts at every edge of what the parser accepts: labels of 1, 63 and 64 characters, a "-" at either end
// of a label or inside it, "xn--" labels (valid and not), numeric and hexadecimal last labels, empty labels,
// a trailing dot, "_", other scripts, ports in and out of range, a user, brackets; then a path, query or
// fragment of odd characters.
TEST(LinkDetectorTest, UrlOfAnAddressAgreesWithTheUrlParser) {
  const QString labels[] = {
      u"a"_s,
      u"Z9"_s,
      u"example"_s,
      u"EXAMPLE"_s,
      QString(63, u'b'),
      QString(64, u'c'),
      u"-a"_s,
      u"a-"_s,
      u"a-b"_s,
      u"ab--cd"_s,
      u"xn--80ak6aa92e"_s,
      u"XN--abc"_s,
      u"xn--"_s,
      u"xn-a"_s,
      u"123"_s,
      u"0x10"_s,
      u"1a"_s,
      u"a_b"_s,
      u"пример"_s,
      u"рф"_s,
      u"ſ"_s,
      u""_s,
      u"com"_s,
      u"org"_s,
  };
  const QString afterHost[] = {
      u""_s,           u"."_s,      u":8080"_s, u":65535"_s,   u":65536"_s,     u":99999"_s,
      u":"_s,          u"@b.org"_s, u"/"_s,     u"/p/@anna"_s, u"?x=1&y=%zz"_s, u"#[frag]"_s,
      u"/a\\b{}|^`"_s, u"/путь"_s,  u"%41"_s,   u"[::1]"_s,
  };
  const QString prefixes[] = {u""_s,         u"https://"_s, u"HTTP://"_s, u"hTtPs://"_s,
                              u"httpſ://"_s, u"www."_s,     u"user@"_s};
  std::mt19937 random(20261227);
  const auto pick = [&](const auto& from) {
    return from[std::uniform_int_distribution<int>(0, int(std::size(from)) - 1)(random)];
  };
  for (int round = 0; round < 20000; ++round) {
    QString text = pick(prefixes);
    const int count = std::uniform_int_distribution<int>(1, 4)(random);
    for (int k = 0; k < count; ++k) text += (k ? u"."_s : QString()) + pick(labels);
    text += pick(afterHost);
    ASSERT_EQ(linkUrlOf(text), urlByDefinition(text)) << text.toStdString();
  }
  // A host of more than 253 characters is left to the parser too.
  const QString longHost = (QString(60, u'd') + u'.').repeated(5) + u"com"_s;
  EXPECT_EQ(linkUrlOf(longHost), urlByDefinition(longHost));
}

}  // namespace
}  // namespace halvoren
