#include "app/core/realtime/realtime_trace.h"

#include "app/core/realtime/centrifugo_channel_denied_exception.h"
#include "app/core/realtime/centrifugo_token_exception.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

TEST(RealtimeTraceTest, LinesCarryOnlySafeText) {
  struct Case {
    const char* name;
    QString event;
    std::optional<QString> channel;
    std::optional<int> code;
    std::optional<QString> reason;
    QString expected;
  };
  const QString nineWords = QStringLiteral("one two three four five six seven eight nine");
  const std::vector<Case> cases = {
      {"plain two-word reason",
       u"conn.disconnected"_s,
       {},
       3001,
       u"going away"_s,
       u"conn.disconnected code=3001 reason=going away"_s},
      {"nine words are redacted",
       u"conn.disconnected"_s,
       {},
       3001,
       nineWords,
       u"conn.disconnected code=3001 reason=<redacted:44ch>"_s},
      {"a comma is redacted",
       u"conn.connecting"_s,
       {},
       1,
       u"  closed, retrying "_s,
       u"conn.connecting code=1 reason=<redacted:16ch>"_s},
      {"eight words with allowed signs pass", u"sub.unsubscribed"_s, u"chat:1"_s, 2500,
       u"a b c d (e) [f] g/h i:j#k"_s,
       u"sub.unsubscribed chat:1 code=2500 reason=a b c d (e) [f] g/h i:j#k"_s},
      {"65 characters are redacted",
       u"conn.connecting"_s,
       {},
       {},
       QString(65, QLatin1Char('x')),
       u"conn.connecting reason=<redacted:65ch>"_s},
      {"a blank reason is left out", u"conn.connected"_s, {}, {}, u"   "_s, u"conn.connected"_s},
      {"channel and code without reason",
       u"token.denied"_s,
       u"chat:9"_s,
       403,
       {},
       u"token.denied chat:9 code=403"_s},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RealtimeTrace::line(c.event, c.channel, c.code, c.reason), c.expected) << c.name;
  }
}

TEST(RealtimeTraceTest, WritesRealtimeBreadcrumbs) {
  auto crumbs = std::make_shared<BreadcrumbBuffer>();
  RealtimeTrace trace(crumbs);
  trace.channel(u"sub.identity-refused"_s, u"user:7"_s, std::nullopt,
                u"channel belongs to another identity"_s);
  ASSERT_EQ(crumbs->entries().size(), 1u);
  EXPECT_EQ(crumbs->entries().front().category, u"REALTIME"_s);
  EXPECT_EQ(crumbs->entries().front().message,
            u"sub.identity-refused user:7 reason=channel belongs to another identity"_s);
}

TEST(RealtimeTraceTest, ChannelNamesAreSanitisedInExceptionTexts) {
  const QString channel = u"chat:\n"_s + QString(200, QLatin1Char('a'));
  const QString expectedChannel = u"chat:?"_s + QString(122, QLatin1Char('a')) + u"..."_s;
  EXPECT_EQ(sanitizeChannel(channel), expectedChannel);
  EXPECT_EQ(CentrifugoChannelDeniedException(channel).toString(),
            u"CentrifugoChannelDeniedException: access denied for channel \""_s + expectedChannel + u"\""_s);
  EXPECT_EQ(sanitizeChannel(u"a\u007fb"_s), u"a?b"_s);
  EXPECT_EQ(CentrifugoTokenException(u"Connection token response is empty"_s).toString(),
            u"CentrifugoTokenException: Connection token response is empty"_s);
}

}  // namespace
}  // namespace halvoren
