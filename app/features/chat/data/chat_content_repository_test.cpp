// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/chat/data/chat_content_repository.h"

#include "app/core/storage/db/db_test_support.h"
#include "app/features/chat/data/chat_exception.h"
#include "app/features/chat/data/chat_repository_test_support.h"
#include "foundation/async/fake_clock.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "halvoren_api/api/chat_content_api.h"

#include <QtCore/QUrlQuery>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using foundation::testing::runAsync;
using namespace Qt::StringLiterals;

Json mediaJson(qint64 uploadId, qint64 messageId, const char* type = "IMAGE") {
  return {{"mediaUploadId", uploadId},   {"messageId", messageId},      {"sentAt", "2024-03-01T10:00:00Z"},
          {"messageType", type},         {"contentType", "image/jpeg"}, {"sizeBytes", 10},
          {"thumbnails", Json::object()}};
}

Json linkJson(qint64 messageId, const char* sentAt) {
  return {{"messageId", messageId}, {"sentAt", sentAt}, {"messageType", "TEXT"}, {"url", "https://x.org"}};
}

QList<qint64> uploadIds(const QList<ChatMediaItem>& items) {
  QList<qint64> ids;
  for (const auto& i : items) ids.append(i.mediaUploadId);
  return ids;
}

class ChatContentRepositoryTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    db_ = openDatabase();
    dao_ = std::make_shared<ChatContentCacheDao>(db_);
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    auto client = std::make_shared<foundation::HttpClient>(base, transport_);
    repo_ = std::make_shared<ChatContentRepository>(std::make_shared<api::ChatContentApi>(client),
                                                    std::make_shared<ChatContentCache>(dao_));
  }
  ChatMediaPage listMedia(ChatMediaScope scope, std::optional<QString> cursor = std::nullopt) {
    auto page = runAsync([&, r = repo_]() { return r->listMedia(5, scope, cursor); });
    testing::settleDatabase(*db_);  // the page is cached after it was handed back
    return page;
  }
  QList<ChatMediaItem> cached(ChatMediaScope scope) {
    return runAsync([&, r = repo_]() { return r->getCachedMedia(5, scope); });
  }
  QUrlQuery lastQuery() const { return QUrlQuery(transport_->requests().last().url); }

  foundation::FakeClock clock_;
  std::shared_ptr<foundation::FakeHttpTransport> transport_ =
      std::make_shared<foundation::FakeHttpTransport>(clock_);
  std::shared_ptr<AppDatabase> db_;
  std::shared_ptr<ChatContentCacheDao> dao_;
  std::shared_ptr<ChatContentRepository> repo_;
};

TEST_F(ChatContentRepositoryTest, MediaPagesAskForTheirTabAndAreCachedInFetchOrder) {
  transport_->enqueue(testing::cursorPageReply({mediaJson(3, 30), mediaJson(2, 20)}, "c1", true));
  const ChatMediaPage first = listMedia(ChatMediaScope::media);
  EXPECT_EQ(uploadIds(first.items), (QList<qint64>{3, 2}));
  EXPECT_EQ(first.nextCursor, u"c1"_s);
  EXPECT_TRUE(first.hasMore);
  EXPECT_EQ(transport_->requests().last().url.path(), u"/api/v1/chats/5/media"_s);
  EXPECT_FALSE(lastQuery().hasQueryItem(u"types"_s)) << "the media tab sends no filter";
  EXPECT_EQ(lastQuery().queryItemValue(u"size"_s), u"60"_s);

  transport_->enqueue(testing::cursorPageReply({mediaJson(1, 10)}, std::nullopt, false));
  const ChatMediaPage second = listMedia(ChatMediaScope::media, u"c1"_s);
  EXPECT_EQ(lastQuery().queryItemValue(u"cursor"_s), u"c1"_s);
  EXPECT_EQ(second.nextCursor, std::nullopt);
  EXPECT_EQ(uploadIds(cached(ChatMediaScope::media)), (QList<qint64>{3, 2, 1}));

  // A live item goes in front; refetching the first page keeps it there and the others in place.
  runAsync([r = repo_]() {
    return r->prependMediaItem(5, ChatMediaItem::fromJson(mediaJson(4, 40)), ChatMediaScope::media);
  });
  transport_->enqueue(
      testing::cursorPageReply({mediaJson(4, 40), mediaJson(3, 30), mediaJson(2, 20)}, "c1", true));
  listMedia(ChatMediaScope::media);
  EXPECT_EQ(uploadIds(cached(ChatMediaScope::media)), (QList<qint64>{4, 3, 2, 1}));

  transport_->enqueue(testing::cursorPageReply({mediaJson(9, 90, "VOICE")}, std::nullopt, false));
  listMedia(ChatMediaScope::voice);
  EXPECT_EQ(lastQuery().queryItemValue(u"types"_s), u"VOICE"_s);
  transport_->enqueue(testing::cursorPageReply({}, std::nullopt, false));
  listMedia(ChatMediaScope::files);
  EXPECT_EQ(lastQuery().queryItemValue(u"types"_s), u"FILE"_s);
  EXPECT_EQ(uploadIds(cached(ChatMediaScope::voice)), QList<qint64>{9});
  EXPECT_TRUE(cached(ChatMediaScope::files).isEmpty());
}

TEST_F(ChatContentRepositoryTest, UnreadableCachedRowsAreSkipped) {
  const QList<ChatMediaCacheItem> rows{
      ChatMediaCacheItem{1, 10, u"{not json"_s, 0},
      ChatMediaCacheItem{2, 20, QString::fromUtf8(foundation::dumpJson(mediaJson(2, 20))), 0},
      ChatMediaCacheItem{3, 30, u"{\"mediaUploadId\":3}"_s, 0}};
  runAsync([d = dao_, rows]() { return d->cacheMediaPage(5, u"media"_s, rows, d->ticket()); });
  EXPECT_EQ(uploadIds(cached(ChatMediaScope::media)), QList<qint64>{2});
}

TEST_F(ChatContentRepositoryTest, LinksAreFetchedThirtyAtATimeAndReadBackLatestFirst) {
  transport_->enqueue(testing::cursorPageReply(
      {linkJson(1, "2024-03-01T10:00:00Z"), linkJson(2, "2024-03-02T10:00:00Z")}, "n", true));
  const ChatLinkPage links = runAsync([r = repo_]() { return r->listLinks(5, std::nullopt); });
  testing::settleDatabase(*db_);
  EXPECT_EQ(links.items.size(), 2);
  EXPECT_EQ(transport_->requests().last().url.path(), u"/api/v1/chats/5/links"_s);
  EXPECT_EQ(lastQuery().queryItemValue(u"size"_s), u"30"_s);
  const QList<ChatLinkItem> cachedLinks = runAsync([r = repo_]() { return r->getCachedLinks(5); });
  ASSERT_EQ(cachedLinks.size(), 2);
  EXPECT_EQ(cachedLinks[0].messageId, 2);
  EXPECT_EQ(cachedLinks[0].displayTitle(), u"x.org"_s);
}

TEST_F(ChatContentRepositoryTest, FailuresMapByStatusOnly) {
  struct Case {
    FakeReply reply;
    ChatErrorReason reason;
    std::optional<QString> message;
  };
  const auto refusal = [](int status) {
    return FakeReply::json(
        status,
        {{"success", false}, {"data", nullptr}, {"error", {{"code", "CHAT_PIN_LIMIT"}, {"message", "no"}}}});
  };
  const Case cases[] = {
      {refusal(401), ChatErrorReason::unauthorized, u"no"_s},
      {refusal(404), ChatErrorReason::chatNotFound, u"no"_s},
      {refusal(429), ChatErrorReason::rateLimited, u"no"_s},
      {refusal(403), ChatErrorReason::unknown, u"no"_s},
      {refusal(500), ChatErrorReason::unknown, u"no"_s},
  };
  for (const Case& c : cases) {
    transport_->enqueue(c.reply);
    try {
      runAsync([r = repo_]() { return r->listLinks(5, std::nullopt); });
      ADD_FAILURE() << "no failure";
    } catch (const ChatException& e) {
      EXPECT_EQ(e.reason(), c.reason);
      EXPECT_EQ(e.message(), c.message);
      EXPECT_TRUE(e.cause());
    }
  }
  transport_->enqueue(FakeReply::fail(foundation::HttpErrorKind::connectionError, u"down"_s));
  try {
    runAsync([r = repo_]() { return r->listMedia(5, ChatMediaScope::media, std::nullopt); });
    ADD_FAILURE() << "no failure";
  } catch (const ChatException& e) {
    EXPECT_EQ(e.reason(), ChatErrorReason::unknown);
    EXPECT_TRUE(e.isNetwork());
  }
}

}  // namespace
}  // namespace halvoren
