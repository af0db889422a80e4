// Where a scanned text leads, by the scanner's mode: scan links, profile links, other product links and
// texts that are no product link at all.
#include "app/features/contacts/application/scan_text_route.h"

#include "app/core/deeplink/halvoren_link.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace scan_text_route_test {

using namespace Qt::StringLiterals;
using Kind = ScanTextRoute::Kind;

TEST(ScanTextRouteTest, EachTextGoesWhereItsModeSends) {
  const QString host = halvorenWebHost();
  const QString profile = u"https://"_s + host + u"/anna"_s;
  const QString scan = profile + u"#k=aGk.dGhlcmU.eHk"_s;
  const ScanQrMode plain{};
  const ScanQrMode link{.returnUsername = false, .linkMode = true};
  const ScanQrMode username{.returnUsername = true, .linkMode = false};
  const struct {
    const char* what;
    std::optional<QString> raw;
    ScanQrMode mode;
    ScanTextRoute expected;
  } cases[] = {
      {"scan link", scan, plain, {Kind::scanJoin, u"aGk.dGhlcmU.eHk"_s}},
      {"scan link in link mode", scan, link, {Kind::scanJoin, u"aGk.dGhlcmU.eHk"_s}},
      {"scan link in username mode is a user link", scan, username, {Kind::userLink, u"anna"_s}},
      {"profile link", profile, plain, {Kind::userLink, u"anna"_s}},
      {"profile link in username mode", profile, username, {Kind::userLink, u"anna"_s}},
      {"another host", u"https://example.com/anna"_s, plain, {}},
      {"not https", u"http://"_s + host + u"/anna"_s, plain, {}},
      {"two segments", u"https://"_s + host + u"/anna/more"_s, plain, {}},
      {"a handle with a hyphen", u"https://"_s + host + u"/an-na"_s, plain, {}},
      {"plain text", u"hello"_s, plain, {}},
      {"a capture without a code", std::nullopt, plain, {}},
      {"a capture without a code in link mode", std::nullopt, link, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(routeScannedText(c.raw, c.mode), c.expected) << c.what;
  }
  // In link mode a profile link goes to its in-app location instead of the scanned user sheet.
  const ScanTextRoute linked = routeScannedText(profile, link);
  EXPECT_EQ(linked.kind, Kind::linkTarget);
  EXPECT_FALSE(linked.value.isEmpty());
  EXPECT_TRUE(linked.value.startsWith(u'/')) << linked.value.toStdString();
}

}  // namespace scan_text_route_test
}  // namespace halvoren
