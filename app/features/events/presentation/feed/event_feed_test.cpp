// "Add to calendar": the subscribe link keeps the feed's address as one parameter, the scope picked is the
// scope asked for, closing a sheet asks nothing, and the copy puts the feed's own address on the clipboard.
#include "app/features/events/presentation/feed/event_feed_links.h"
#include "app/features/events/presentation/feed/event_feed_sheet.h"

#include "app/core/api/api_providers.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/platform/platform_providers.h"
#include "app/core/ui/testing/screen_fixture_testing.h"

#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"
#include "foundation/ports/fake_clipboard.h"

#include <gtest/gtest.h>

#include <QtCore/QUrlQuery>

namespace halvoren {
namespace {

using foundation::Json;
using namespace Qt::StringLiterals;

TEST(EventFeedLinksTest, TheFeedAddressIsOneEncodedCalendarIdParameter) {
  const QUrl origin(u"https://calendar.google.com"_s);
  struct Case {
    const char* feedUrl;
    const char* cid;
  } cases[] = {
      {"https://api.test/feeds/6/f1.ics?user=102&scope=MY",
       "https%3A%2F%2Fapi.test%2Ffeeds%2F6%2Ff1.ics%3Fuser%3D102%26scope%3DMY"},
      {"https://a.test/x y", "https%3A%2F%2Fa.test%2Fx%20y"},
      {"https://a.test/-_.!~*'()", "https%3A%2F%2Fa.test%2F-_.!~*'()"},
      {"https://a.test/ё", "https%3A%2F%2Fa.test%2F%D1%91"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.feedUrl);
    EventFeedSubscription feed;
    feed.feedUrl = QString::fromUtf8(c.feedUrl);
    const std::optional<QUrl> link = googleCalendarUri(feed, origin);
    ASSERT_TRUE(link);
    EXPECT_EQ(link->toString(QUrl::FullyEncoded),
              u"https://calendar.google.com/calendar/render?cid="_s + QString::fromLatin1(c.cid));
    const QUrlQuery query(*link);
    EXPECT_EQ(query.queryItems(QUrl::FullyDecoded).size(), 1);
    EXPECT_EQ(query.queryItemValue(u"cid"_s, QUrl::FullyDecoded), *feed.feedUrl);
  }
  EventFeedSubscription withoutAddress;
  withoutAddress.webcalUrl = u"webcal://api.test/feeds/6/f1.ics"_s;
  EXPECT_EQ(googleCalendarUri(withoutAddress, origin), std::nullopt);
}

class EventFeedSheetTest : public testing::ScreenFixture {
 protected:
  std::shared_ptr<foundation::FakeClipboard> clipboard = std::make_shared<foundation::FakeClipboard>();

  void startFeed() {
    std::vector<foundation::Override> o;
    o.push_back(apiClientProvider.overrideWithValue(server_.client()));
    o.push_back(initialAuthStateProvider.overrideWithValue(AuthState::authenticated(u"12"_s)));
    o.push_back(foundation::clockProvider.overrideWithValue(sharedClock()));
    o.push_back(clipboardProvider.overrideWithValue(clipboard));
    start(std::move(o));
    page = place(new QWidget);
    foundation::spawn(showEventFeedSheet(QPointer<QWidget>(page), container_.get(), 6), u"[test]"_s);
    settle();
  }
  static Json feed(std::optional<const char*> feedUrl) {
    Json f = {{"id", 3},
              {"scope", "MY"},
              {"createdAt", "2026-06-01T09:00:00Z"},
              {"webcalUrl", "webcal://a.test/f"}};
    if (feedUrl) f["feedUrl"] = *feedUrl;
    return f;
  }
  QWidget* page = nullptr;
  const QString post = u"POST /api/v1/events/6/feeds"_s;
};

TEST_F(EventFeedSheetTest, TheScopePickedIsAskedForAndCopyPutsTheFeedAddressOnTheClipboard) {
  const struct {
    const char* key;
    const char* scope;
  } scopes[] = {{"event-feed-scope-my", "MY"}, {"event-feed-scope-all", "ALL"}};
  for (const auto& s : scopes) {
    SCOPED_TRACE(s.key);
    answer(post, ok(feed("https://a.test/f.ics?u=1&s=2")));
    startFeed();
    ASSERT_TRUE(shown(u"event-feed-scope-sheet"_s));
    click(QString::fromLatin1(s.key));
    EXPECT_EQ(lastBody(post), Json({{"scope", s.scope}}));
    ASSERT_TRUE(shown(u"event-feed-share-sheet"_s));
    EXPECT_TRUE(shown(u"event-feed-google"_s));
    click(u"event-feed-copy"_s);
    EXPECT_EQ(clipboard->text, u"https://a.test/f.ics?u=1&s=2"_s);
    EXPECT_EQ(shownToast(), u"Link copied"_s);
  }
}

TEST_F(EventFeedSheetTest, ClosingTheScopeSheetAsksNothingAndAFeedWithoutAddressOrAFailureIsTheErrorToast) {
  startFeed();
  click(u"event-feed-cancel"_s);
  EXPECT_EQ(hitsOf(post), 0);
  EXPECT_FALSE(modalOpen());

  answer(post, ok(feed(std::nullopt)));
  startFeed();
  click(u"event-feed-scope-all"_s);
  EXPECT_FALSE(shown(u"event-feed-share-sheet"_s));
  EXPECT_EQ(shownToast(), u"Couldn't get the link — try again"_s);

  answer(post, refusal(500, "INTERNAL"));
  startFeed();
  click(u"event-feed-scope-my"_s);
  EXPECT_EQ(shownToast(), u"Couldn't get the link — try again"_s);
}

}  // namespace
}  // namespace halvoren
