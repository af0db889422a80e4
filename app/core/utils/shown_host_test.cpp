#include "app/core/utils/shown_host.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

// Whether a host shows as its letters or as its ASCII form. A name in one script under a top-level domain
// of that same script is what its registry allows and reads as itself ("хор.рф" is a choir, not "xop");
// a label in another script whose letters all pass for Latin ones, Greek as much as Cyrillic, shows in
// ASCII under a Latin top-level domain, where it would pass for a Latin address.
TEST(ShownHostTest, ANameInTheScriptOfItsTopLevelDomainReadsAsItselfAndALatinLookAlikeInAscii) {
  struct Case {
    QString host;
    bool readable;
  };
  const Case cases[] = {
      // readable
      {u"пример.рф"_s, true},
      {u"bücher.de"_s, true},
      {u"例え.jp"_s, true},
      {u"хор.рф"_s, true},
      {u"орех.рф"_s, true},
      {u"ссср.рф"_s, true},
      {u"мир.com"_s, true},
      {u"церковь.org"_s, true},
      {u"example.org"_s, true},
      // in ASCII
      {u"οκ.com"_s, false},
      {u"τοκ.com"_s, false},
      {u"αρριε.com"_s, false},
      {u"аррӏе.com"_s, false},
      {u"хор.com"_s, false},
      {u"ссср.org"_s, false},
      {u"pаypal.com"_s, false},
      {u"mail.gооgle.com"_s, false},
  };
  for (const Case& c : cases) {
    const QUrl url(u"https://"_s + c.host + u"/x"_s);
    const QString ascii = url.host(QUrl::FullyEncoded);
    EXPECT_EQ(shownHostOf(url), c.readable ? c.host : ascii) << c.host.toStdString();
  }
  EXPECT_EQ(shownHostOf(QUrl(u"https:x"_s)), QString());
}

// A whole address shows its host by the same rule, and never the user info that would make another host
// read as the address.
TEST(ShownHostTest, AWholeAddressShowsItsHostByTheSameRule) {
  const std::pair<QString, QString> cases[] = {
      {u"https://аррӏе.com/login?next=/a"_s, u"https://xn--80ak6aa92e.com/login?next=/a"_s},
      {u"https://хор.рф/расписание"_s, u"https://хор.рф/расписание"_s},
      {u"https://bank.example@xn--80ak6aa92e.com:8443/x"_s, u"https://xn--80ak6aa92e.com:8443/x"_s},
      {u"https://example.org/"_s, u"https://example.org/"_s},
  };
  for (const auto& [url, shown] : cases) EXPECT_EQ(shownAddressOf(QUrl(url)), shown) << url.toStdString();
}

}  // namespace
}  // namespace halvoren
