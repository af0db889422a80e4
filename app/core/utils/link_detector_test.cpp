#include "app/core/utils/link_detector.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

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

// Inputs that make a backtracking matcher of the same pattern take quadratic or worse time; these must
// finish.
TEST(LinkDetectorTest, LongCraftedTextsFinish) {
  const int n = 100'000;
  EXPECT_TRUE(detectLinks(QString(n, u'a')).isEmpty());
  EXPECT_TRUE(detectLinks(QStringLiteral("a.").repeated(n / 2)).isEmpty());
  EXPECT_TRUE(detectLinks(QStringLiteral("a@").repeated(n / 2)).isEmpty());
  EXPECT_TRUE(detectLinks(QStringLiteral("x@a.").repeated(n / 4) + u'1').isEmpty());
  EXPECT_EQ(detectLinks(QStringLiteral("http://a") + QString(n, u')')).size(), 1);
  EXPECT_EQ(detectLinks(QStringLiteral("example.com/") + QStringLiteral("(").repeated(n)).size(), 1);
  EXPECT_EQ(detectLinks(QStringLiteral("a.com ").repeated(n / 6)).size(), n / 6);
}

}  // namespace
}  // namespace halvoren
