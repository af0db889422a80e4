#include "app/core/deeplink/halvoren_link.h"
#include "app/core/deeplink/link_target.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

const QString kToken20 = u"abcdefghij0123456789"_s;
const QString kScan = u"aaa.b-b.c_c"_s;

QString web(const QString& path) { return u"https://halvoren.app"_s + path; }

// The route each text opens, or "" when it is no product link.
QString target(const QString& text) { return halvorenLinkTarget(text).value_or(QString()); }

TEST(HalvorenLinkTest, ParsesEachKindAndRejectsWhatIsNoProductLink) {
  const std::vector<std::pair<QString, QString>> cases = {
      {web(u"/ivan"_s), u"/h/ivan"_s},
      {u"  HTTPS://HALVOREN.APP/ivan  "_s, u"/h/ivan"_s},
      {u"https://halvoren.app:8443/ivan"_s, u"/h/ivan"_s},
      {u"http://halvoren.app/ivan"_s, {}},
      {u"https://www.halvoren.app/ivan"_s, {}},
      {u"https://example.com/ivan"_s, {}},
      {web(u"/Ivan"_s), {}},
      {web(u"/pricing"_s), {}},
      {web(u"/404"_s), {}},
      {web(u"/ab"_s), {}},
      {web(u"/i/"_s) + kToken20, u"/i/"_s + kToken20},
      {web(u"/i/"_s) + kToken20.left(19), {}},
      {web(u"/i/"_s) + QString(65, u'a'), {}},
      {web(u"/invite/"_s) + QString(64, u'Z'), u"/invite/"_s + QString(64, u'Z')},
      {web(u"/grace/join"_s), u"/c/grace/join"_s},
      {web(u"//grace//join/"_s), u"/c/grace/join"_s},
      {web(u"/grace/JOIN"_s), {}},
      {web(u"/pricing/join"_s), u"/c/pricing/join"_s},
      {web(u"/invite/join"_s), {}},
      {web(u"/grace/sets/42"_s), u"/c/grace/sets/42"_s},
      {web(u"/grace/event/summer-conference"_s), u"/c/grace/event/summer-conference"_s},
      {web(u"/grace/event/a%2Fb"_s), {}},
      {web(u"/grace/sets/42?x=1#top"_s), u"/c/grace/sets/42"_s},
      {web(u"/grace/sets/0"_s), {}},
      {web(u"/grace/sets/-1"_s), {}},
      {web(u"/legal/sets/5"_s), {}},
      {web(u"/grace/sets/"_s) + QString(19, u'9'), {}},
      {web(u"/grace/sets/9223372036854775807"_s), u"/c/grace/sets/9223372036854775807"_s},
      {web(u"/a/b/c/d"_s), {}},
      {web(u"/ivan%0A"_s), {}},
      {web(u"/pricing#k="_s) + kScan, u"/contacts/scan-join/"_s + kScan},
      {web(u"/ivan#k=aaa.bbb"_s), u"/h/ivan"_s},
      {web(u"/ivan#k=aaa..ccc"_s), u"/h/ivan"_s},
      {u"not a link"_s, {}},
      {QString(), {}},
  };
  for (const auto& [text, route] : cases) EXPECT_EQ(target(text), route) << text.toStdString();
  EXPECT_EQ(halvorenLinkTarget(std::nullopt), std::nullopt);
}

TEST(HalvorenLinkTest, SongSetLinkCarriesSlugAndNumber) {
  const auto link = parseHalvorenDeepLink(web(u"/grace/sets/42"_s));
  ASSERT_TRUE(link);
  EXPECT_EQ(*link, HalvorenDeepLink(SongSetDeepLink{u"grace"_s, 42}));
}

TEST(HalvorenLinkTest, UserLinkAndScanTokenReadOnlyTheirOwnParts) {
  EXPECT_EQ(parseHalvorenUserLink(web(u"/ivan.k"_s)), u"ivan.k"_s);
  EXPECT_EQ(parseHalvorenUserLink(web(u"/grace-church"_s)), std::nullopt);  // no hyphen in a handle
  EXPECT_EQ(parseHalvorenUserLink(web(u"/pricing"_s)), u"pricing"_s);       // reserved words play no part
  EXPECT_EQ(parseHalvorenUserLink(u"https://other.app/ivan"_s), std::nullopt);
  EXPECT_EQ(parseHalvorenScanToken(web(u"/x#k="_s) + kScan), kScan);
  EXPECT_EQ(parseHalvorenScanToken(u"https://other.app/x#k="_s + kScan), std::nullopt);
}

TEST(HalvorenLinkTest, NormalisesTypedInput) {
  const std::vector<std::pair<QString, std::optional<QString>>> cases = {
      {u"@Ivan"_s, web(u"/ivan"_s)},
      {u"(HTTPS://WWW.HALVOREN.APP/Ivan),"_s, web(u"/ivan"_s)},
      {u"halvoren.app/Ivan?Ref=X"_s, web(u"/ivan?Ref=X"_s)},
      {u" \u00AB @Grace-Church/JOIN \u00BB "_s, web(u"/grace-church/JOIN"_s)},
      {u"grace-church/join;"_s, web(u"/grace-church/join"_s)},
      {u"\"'[{<ivan>}]'\""_s, web(u"/ivan"_s)},
      {u"ivan petrov"_s, std::nullopt},
      {u"halvoren:ivan"_s, std::nullopt},
      {u"ftp://halvoren.app/ivan"_s, std::nullopt},
      {u"http://example.com/ivan"_s, std::nullopt},
      {u"example.com/ivan"_s, web(u"/example.com/ivan"_s)},
      {u"https://halvoren.app/"_s, std::nullopt},
      {u"@"_s, std::nullopt},
      {u"  "_s, std::nullopt},
  };
  for (const auto& [input, expected] : cases) {
    EXPECT_EQ(normalizeHalvorenLinkInput(input), expected) << input.toStdString();
  }
}

TEST(HalvorenLinkTest, TypedInputLeadsToTheRouteOnlyWhenItNamesALink) {
  EXPECT_EQ(halvorenLinkTargetFromInput(u"@Ivan"_s), u"/h/ivan"_s);
  EXPECT_EQ(halvorenLinkTargetFromInput(u"grace-church/join;"_s), u"/c/grace-church/join"_s);
  EXPECT_EQ(halvorenLinkTargetFromInput(u"\u00AB@Grace-Church/JOIN\u00BB"_s), std::nullopt);
  EXPECT_EQ(halvorenLinkTargetFromInput(u"example.com/ivan"_s), std::nullopt);
}

TEST(HalvorenLinkTest, BuiltShareLinksParseBackToTheirKind) {
  EXPECT_EQ(buildUserShareUrl(u"ivan"_s), web(u"/ivan"_s));
  EXPECT_EQ(buildSongSetShareUrl(u"grace"_s, 42), web(u"/grace/sets/42"_s));
  EXPECT_EQ(parseHalvorenDeepLink(buildSongSetShareUrl(u"grace"_s, 42)),
            HalvorenDeepLink(SongSetDeepLink{u"grace"_s, 42}));
  const QString scan = buildUserScanUrl(u"ivan"_s, kScan);
  EXPECT_EQ(scan, web(u"/ivan#k="_s) + kScan);
  EXPECT_EQ(parseHalvorenDeepLink(scan), HalvorenDeepLink(ScanDeepLink{kScan}));
}

TEST(HalvorenLinkTest, WebUrlIsHttpsOfTheWebHostOnly) {
  EXPECT_TRUE(isHalvorenWebUrl(QUrl(u"HTTPS://Halvoren.App/pricing"_s)));
  EXPECT_FALSE(isHalvorenWebUrl(QUrl(u"http://halvoren.app/pricing"_s)));
  EXPECT_FALSE(isHalvorenWebUrl(QUrl(u"https://halvoren.app.evil.com/"_s)));
}

}  // namespace
}  // namespace halvoren
