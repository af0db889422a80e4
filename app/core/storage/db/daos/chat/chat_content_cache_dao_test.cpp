// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/storage/db/daos/chat/chat_content_cache_dao.h"

#include "app/core/storage/db/db_test_support.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::testing::runAsync;

ChatMediaCacheItem media(qint64 uploadId, QString payload = u"{}"_s) {
  return {.mediaUploadId = uploadId,
          .messageId = uploadId * 10,
          .payload = std::move(payload),
          .sentAtMs = uploadId};
}

ChatLinkCacheItem link(qint64 messageId, qint64 sentAt) {
  return {.messageId = messageId, .payload = u"{}"_s, .sentAtMs = sentAt};
}

class ChatContentCacheDaoTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    db_ = openDatabase();
    dao_ = std::make_shared<ChatContentCacheDao>(db_);
  }
  // upload id -> order key, in display order.
  QList<std::pair<qint64, qint64>> tab(qint64 chatId, const QString& scope) {
    QList<std::pair<qint64, qint64>> keys;
    for (const auto& row : runAsync([&]() { return dao_->getMediaPage(chatId, scope); })) {
      keys.append({row.mediaUploadId, row.orderKey});
    }
    return keys;
  }
  void append(qint64 chatId, const QString& scope, QList<ChatMediaCacheItem> items) {
    runAsync([&]() { return dao_->cacheMediaPage(chatId, scope, items, dao_->ticket()); });
  }

  std::shared_ptr<AppDatabase> db_;
  std::shared_ptr<ChatContentCacheDao> dao_;
};

TEST_F(ChatContentCacheDaoTest, PagesAppendBehindAndLiveItemsGoInFront) {
  runAsync([&]() { return dao_->prependMediaItem(1, u"voice"_s, media(100), dao_->ticket()); });
  EXPECT_EQ(tab(1, u"voice"_s), (QList<std::pair<qint64, qint64>>{{100, 0}}));

  append(1, u"media"_s, {media(1), media(2), media(3)});
  append(1, u"media"_s, {media(4), media(2, u"{\"v\":2}"_s), media(5)});  // 2 keeps its place; 5 skips key 4
  runAsync([&]() { return dao_->prependMediaItem(1, u"media"_s, media(6), dao_->ticket()); });
  EXPECT_EQ(tab(1, u"media"_s),
            (QList<std::pair<qint64, qint64>>{{6, -1}, {1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 5}}));
  EXPECT_EQ(runAsync([&]() { return dao_->getMediaPage(1, u"media"_s); })[2].payload, u"{\"v\":2}"_s);

  // Cached again for another tab, an item moves there with its key.
  append(1, u"files"_s, {media(3)});
  EXPECT_EQ(tab(1, u"files"_s), (QList<std::pair<qint64, qint64>>{{3, 2}}));
  EXPECT_EQ(tab(1, u"media"_s).size(), 5);
  EXPECT_EQ(tab(1, u"voice"_s).size(), 1);
}

TEST_F(ChatContentCacheDaoTest, AScopeHoldsThreeHundredItemsAndDropsFromTheBack) {
  QList<ChatMediaCacheItem> page;
  for (qint64 id = 1; id <= 300; ++id) page.append(media(id));
  append(1, u"media"_s, page);
  append(2, u"media"_s, {media(1)});
  append(1, u"files"_s, {media(1000)});
  runAsync([&]() { return dao_->prependMediaItem(1, u"media"_s, media(0), dao_->ticket()); });  // the 301st
  const auto held = tab(1, u"media"_s);
  ASSERT_EQ(held.size(), ChatContentCacheDao::kMediaPerScope);
  EXPECT_EQ(held.first(), std::make_pair(qint64(0), qint64(-1)));
  EXPECT_EQ(held.last(), std::make_pair(qint64(299), qint64(298)));
  EXPECT_EQ(tab(2, u"media"_s).size(), 1);
  EXPECT_EQ(tab(1, u"files"_s).size(), 1);
}

TEST_F(ChatContentCacheDaoTest, AChatKeepsItsTwoHundredLatestLinks) {
  QList<ChatLinkCacheItem> page;
  for (qint64 id = 1; id <= 198; ++id) page.append(link(id, 1000 + id));
  runAsync([&]() { return dao_->cacheLinkPage(1, page, dao_->ticket()); });
  runAsync([&]() { return dao_->cacheLinkPage(2, {link(1, 1)}, dao_->ticket()); });
  // Five older links: only the two latest of them fit.
  runAsync([&]() {
    return dao_->cacheLinkPage(
        1, {link(501, 500), link(502, 502), link(503, 503), link(504, 501), link(505, 499)}, dao_->ticket());
  });
  runAsync([&]() {
    return dao_->prependLinkItem(1, link(600, 5000), dao_->ticket());
  });  // the newest pushes out the oldest
  const auto links = runAsync([&]() { return dao_->getLinkPage(1); });
  ASSERT_EQ(links.size(), ChatContentCacheDao::kLinksPerChat);
  EXPECT_EQ(links.first().messageId, 600);
  EXPECT_EQ(links[198].messageId, 1);
  EXPECT_EQ(links.last().messageId, 503);
  EXPECT_EQ(runAsync([&]() { return dao_->getLinkPage(2); }).size(), 1);
}

TEST_F(ChatContentCacheDaoTest, ClearAllEmptiesBothTables) {
  append(1, u"media"_s, {media(1)});
  runAsync([&]() { return dao_->cacheLinkPage(1, {link(1, 1)}, dao_->ticket()); });
  runAsync([&]() { return dao_->clearAll(); });
  EXPECT_TRUE(tab(1, u"media"_s).isEmpty());
  EXPECT_TRUE(runAsync([&]() { return dao_->getLinkPage(1); }).isEmpty());
}

}  // namespace
}  // namespace halvoren
