#include "foundation/http/transport_url_rule.h"

#include <gtest/gtest.h>

namespace halvoren::foundation {
namespace {

using namespace Qt::StringLiterals;

// A request names a server: an "https:" address without one ("https:/etc/passwd", "https:x") would leave it
// to whatever resolves a relative or empty host, so it is refused with the other schemes and dot segments.
TEST(TransportUrlRuleTest, OnlyAnHttpAddressWithAHostAndNoDotSegmentIsSent) {
  struct Case {
    QString url;
    bool sent;
  };
  const Case cases[] = {
      {u"https:/etc/passwd"_s, false},
      {u"https:x"_s, false},
      {u"http:relative/path"_s, false},
      {u"https:"_s, false},
      {u"https:///api/v1/me"_s, false},
      {u"https://:443/api/v1/me"_s, false},
      {u"file:///etc/passwd"_s, false},
      {u"ftp://example.org/x"_s, false},
      {u"https://api.example/a/../b"_s, false},
      {u"https://api.example/api/v1/me"_s, true},
      {u"http://127.0.0.1:8080/x?token=1"_s, true},
      {u"https://[::1]/x"_s, true},
      {u"https://api.example/a/..x/b"_s, true},
  };
  for (const Case& c : cases) {
    const QString why = refusedTransportUrl(QUrl(c.url, QUrl::TolerantMode));
    EXPECT_EQ(why.isEmpty(), c.sent) << c.url.toStdString() << ": " << why.toStdString();
  }
  EXPECT_FALSE(refusedTransportUrl(QUrl(u"https:x?token=s3cret"_s)).contains(u"s3cret"_s));
}

}  // namespace
}  // namespace halvoren::foundation
