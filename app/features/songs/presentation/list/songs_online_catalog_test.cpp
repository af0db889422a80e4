// The paged online catalogue the list shows while nothing is downloaded: pages appended in the background
// until the server says there are no more, a failed later page keeping what is there, and a catalogue
// disposed while a page is in flight dropping that page.
#include "app/features/songs/data/song_catalog_provider.h"

#include "app/core/api/api_providers.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <QtCore/QUrlQuery>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

Json songsFrom(int first, int count) {
  Json out = Json::array();
  for (int i = first; i < first + count; ++i) {
    const std::string slug = "song-" + std::to_string(i);
    out.push_back({{"slug", slug},
                   {"title", slug},
                   {"language", "en"},
                   {"themes", Json::array()},
                   {"origin", "CATALOG"},
                   {"isFavorite", false},
                   {"updatedAt", "2026-01-01T00:00:00Z"}});
  }
  return out;
}

FakeReply page(int first, int count, int total, bool hasMore, std::optional<std::string> cursor) {
  Json pagination = {{"hasMore", hasMore}, {"total", total}};
  if (cursor) pagination["cursor"] = *cursor;
  return FakeReply::json(200, {{"success", true},
                               {"data", songsFrom(first, count)},
                               {"error", nullptr},
                               {"meta", {{"requestId", "rq"}}},
                               {"pagination", pagination}});
}

class OnlineSongCatalogTest : public ::testing::Test {
 protected:
  OnlineSongCatalogTest() {
    transport->setResponder([this](const foundation::TransportRequest& r) {
      const QString cursor = QUrlQuery(r.url).queryItemValue(u"cursor"_s);
      cursors.append(cursor);
      return replies.value(cursor,
                           FakeReply::json(500, {{"success", false}, {"error", {{"code", "INTERNAL"}}}}));
    });
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.test"_s;
    container = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        apiClientProvider.overrideWithValue(std::make_shared<foundation::HttpClient>(base, transport)),
        foundation::clockProvider.overrideWithValue(
            std::shared_ptr<foundation::Clock>(&clock, [](foundation::Clock*) {})),
    });
  }
  ~OnlineSongCatalogTest() override {
    subscription.cancel();
    container.reset();
    settle();
  }
  void settle() {
    clock.advance(0ms);
    foundation::testing::settleUi();
  }
  // Listens to the catalogue and records the number of songs of every value it publishes.
  void watch() {
    subscription = container->listen(
        onlineSongCatalogProvider(key),
        [this](const auto&, const foundation::AsyncValue<OnlineCatalogState>& next) {
          if (const OnlineCatalogState* s = next.valueOrNull()) {
            sizes.append(int(s->songs.size()));
            last = *s;
          }
          if (next.hasError()) failed = true;
        },
        true);
    settle();
  }

  foundation::FakeClock clock;
  std::shared_ptr<foundation::FakeHttpTransport> transport =
      std::make_shared<foundation::FakeHttpTransport>(clock);
  std::unique_ptr<foundation::ProviderContainer> container;
  QHash<QString, FakeReply> replies;
  QStringList cursors;
  OnlineSongCatalogKey key{u"en"_s, false, false};
  QList<int> sizes;
  OnlineCatalogState last;
  bool failed = false;
  foundation::Subscription subscription;
};

TEST_F(OnlineSongCatalogTest, PagesAreAppendedUntilTheServerHasNoMore) {
  replies.insert(QString(), page(0, 100, 250, true, "c2"));
  replies.insert(u"c2"_s, page(100, 100, 250, true, "c3"));
  replies.insert(u"c3"_s, page(200, 50, 250, false, std::nullopt));
  watch();
  EXPECT_EQ(sizes, (QList<int>{100, 200, 250}));
  EXPECT_EQ(cursors, (QStringList{QString(), u"c2"_s, u"c3"_s}));
  EXPECT_TRUE(last.complete);
  EXPECT_EQ(last.total, 250);
  EXPECT_EQ(last.songs.value(249).slug, u"song-249"_s);
}

TEST_F(OnlineSongCatalogTest, NoMorePagesEndsTheLoadingEvenWithACursor) {
  replies.insert(QString(), page(0, 40, 40, false, "ignored"));
  watch();
  EXPECT_EQ(cursors.size(), 1);
  EXPECT_TRUE(last.complete);
}

TEST_F(OnlineSongCatalogTest, AFailedLaterPageKeepsTheSongsSoFarIncomplete) {
  replies.insert(QString(), page(0, 100, 300, true, "c2"));  // "c2" answers 500
  watch();
  EXPECT_EQ(sizes, QList<int>{100});
  EXPECT_FALSE(last.complete);
  EXPECT_FALSE(failed) << "a later page fails quietly";

  replies.clear();
  sizes.clear();
  subscription.cancel();
  settle();
  watch();
  EXPECT_TRUE(failed) << "a failed first page is the value's error";
}

TEST_F(OnlineSongCatalogTest, DisposedWhileAPageIsInFlightDropsThatPage) {
  replies.insert(QString(), page(0, 100, 300, true, "c2"));
  replies.insert(u"c2"_s, page(100, 100, 300, true, "c3"));
  FakeReply slow = page(200, 100, 300, false, std::nullopt);
  slow.responseDelay = 5s;
  replies.insert(u"c3"_s, slow);
  watch();
  EXPECT_EQ(sizes, (QList<int>{100, 200}));
  EXPECT_EQ(cursors.size(), 3) << "page 3 is asked for";

  subscription.cancel();
  settle();
  EXPECT_FALSE(container->exists(onlineSongCatalogProvider(key)));
  clock.advance(5s);
  settle();
  EXPECT_EQ(sizes, (QList<int>{100, 200})) << "the late page reaches nobody";
}

}  // namespace
}  // namespace halvoren
