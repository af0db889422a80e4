// ctest-label: realtime (the local database answers from its own thread)
// The media, files, voice and links tabs of a chat: what a new message adds to each tab, what deletions take
// out, paging without repeats or overlapping fetches, and the cached first page when the server is away.
#include "app/features/chat/application/conversation/chat_media_controller.h"

#include "app/core/storage/db/daos/chat/chat_content_cache_dao.h"
#include "app/features/chat/data/chat_repository_test_support.h"
#include "foundation/testing/run_async.h"
#include "halvoren_api/api/chat_content_api.h"

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;
using testing::settleDatabase;

Json tabMediaJson(qint64 uploadId, qint64 messageId, const char* type = "IMAGE") {
  return {{"mediaUploadId", uploadId},   {"messageId", messageId},      {"sentAt", "2026-03-01T10:00:00Z"},
          {"messageType", type},         {"contentType", "image/jpeg"}, {"sizeBytes", 10},
          {"thumbnails", Json::object()}};
}

template <typename Item>
QList<qint64> tabIds(const foundation::AsyncValue<QList<Item>>& value) {
  QList<qint64> ids;
  if (const auto* items = value.valueOrNull()) {
    for (const Item& item : *items) ids.append(tabItemId(item));
  }
  return ids;
}

class ChatContentTabsTest : public testing::ChatRepositoryTestBase {
 protected:
  using Responder = std::function<FakeReply(const foundation::TransportRequest&)>;

  void SetUp() override {
    ChatRepositoryTestBase::SetUp();
    transport->setResponder([this](const foundation::TransportRequest& r) {
      requested.append(r.url.path() + u'?' + r.url.query());
      return respond ? respond(r) : testing::cursorPageReply({}, std::nullopt, false);
    });
    auto content = std::make_shared<ChatContentRepository>(
        std::make_shared<api::ChatContentApi>(client),
        std::make_shared<ChatContentCache>(std::make_shared<ChatContentCacheDao>(db)));
    auto stream = channel.stream();
    std::shared_ptr<foundation::Clock> sharedClock = clock;
    container = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        chatContentRepositoryProvider.overrideWithValue(content),
        foundation::clockProvider.overrideWithValue(sharedClock),
        currentUserIdProvider.overrideWithValue(std::optional<qint64>(7)),
        chatChannelPublicationsProvider.overrideWith(
            [stream](foundation::Ref&, const qint64&) { return stream; }),
    });
  }
  void TearDown() override {
    subs.clear();
    container.reset();
    settleDatabase(*db);
  }

  template <typename P>
  void watch(const P& provider) {
    subs.push_back(container->listen(
        provider, [](const auto&, const auto&) {}, true));
    settle();
  }
  void settle() { settleDatabase(*db, *clock); }
  void publish(const Json& event) {
    channel.add(foundation::CentrifugoPublication::of(event));
    settle();
  }
  static Json attachmentJson(qint64 uploadId, const char* kind, bool thumbnails = false) {
    Json a = {{"mediaUploadId", uploadId}, {"kind", kind}, {"sizeBytes", 100}};
    a["urls"] = {{"original", "o"}};
    if (thumbnails) a["urls"]["thumbnails"] = {{"medium", "m"}};
    return a;
  }
  static Json created(qint64 id, const char* type, Json attachments, Json body = Json::object()) {
    return {{"event", "message.created"},
            {"id", id},
            {"chatId", 1},
            {"senderId", 8},
            {"type", type},
            {"content", "cap"},
            {"body", body},
            {"attachments", attachments}};
  }

  ChatMediaTabKey media{1, ChatMediaScope::media};
  ChatMediaTabKey files{1, ChatMediaScope::files};
  ChatMediaTabKey voice{1, ChatMediaScope::voice};
  Responder respond;
  QStringList requested;
  foundation::StreamController<foundation::CentrifugoPublication> channel;
  std::unique_ptr<foundation::ProviderContainer> container;
  std::vector<foundation::Subscription> subs;
};

TEST_F(ChatContentTabsTest, NewMessagesLandInTheirOwnTabsOnceAndDeletionsTakeThemOut) {
  for (const auto& key : {media, files, voice}) watch(chatMediaControllerProvider(key));
  watch(chatLinkControllerProvider(1));
  const auto rows = [this](const ChatMediaTabKey& key) {
    return tabIds(container->read(chatMediaControllerProvider(key)));
  };

  const Json album =
      created(50, "ALBUM",
              Json::array({attachmentJson(501, "CHAT_IMAGE", true), attachmentJson(502, "CHAT_VIDEO"),
                           attachmentJson(503, "CHAT_VIDEO_POSTER")}));
  publish(album);
  publish(album);  // delivered twice
  publish(created(51, "FILE", Json::array({attachmentJson(511, "CHAT_FILE")}),
                  {{"fileName", "rota.pdf"}, {"sizeBytes", 0}, {"mimeType", "application/pdf"}}));
  publish(created(52, "VOICE", Json::array({attachmentJson(521, "CHAT_VOICE")}), {{"durationMs", 4000}}));
  publish(created(53, "LINK", Json::array(), {{"url", "https://ex.org"}, {"title", ""}, {"siteName", ""}}));

  EXPECT_EQ(rows(media), (QList<qint64>{501, 502}));
  EXPECT_EQ(rows(files), QList<qint64>{511});
  EXPECT_EQ(rows(voice), QList<qint64>{521});
  const QList<ChatMediaItem> albumRows = *container->read(chatMediaControllerProvider(media)).valueOrNull();
  EXPECT_EQ(albumRows[0].messageType, u"ALBUM"_s);
  EXPECT_EQ(albumRows[0].contentType, u"image/jpeg"_s);
  EXPECT_TRUE(albumRows[0].gridThumbReady());
  EXPECT_EQ(albumRows[1].contentType, u"video/mp4"_s);
  EXPECT_EQ(albumRows[1].posterMediaUploadId, 503);
  const ChatMediaItem file = container->read(chatMediaControllerProvider(files)).valueOrNull()->first();
  EXPECT_EQ(file.fileName, u"rota.pdf"_s);
  EXPECT_EQ(file.sizeBytes, 100) << "the attachment's size when the content gives none";
  const QList<ChatLinkItem> links = *container->read(chatLinkControllerProvider(1)).valueOrNull();
  ASSERT_EQ(links.size(), 1);
  EXPECT_EQ(links[0].url, u"https://ex.org"_s);
  EXPECT_FALSE(links[0].title);
  EXPECT_FALSE(links[0].siteName);

  // One medium of the album goes; then the whole file message.
  publish({{"event", "message.media.deleted"}, {"items", {{{"messageId", 50}, {"mediaUploadIds", {502}}}}}});
  EXPECT_EQ(rows(media), QList<qint64>{501});
  publish({{"event", "message.deleted"}, {"id", 51}});
  EXPECT_TRUE(rows(files).isEmpty());
  publish({{"event", "message.deleted"}, {"id", 53}});
  EXPECT_TRUE(tabIds(container->read(chatLinkControllerProvider(1))).isEmpty());

  // What arrived live is kept for the next time the server cannot be reached.
  ChatContentCache cache(std::make_shared<ChatContentCacheDao>(db));
  const QList<ChatMediaItem> cached =
      foundation::testing::runTask(cache.cachedMedia(1, ChatMediaScope::voice));
  ASSERT_EQ(cached.size(), 1);
  EXPECT_EQ(cached[0].mediaUploadId, 521);
}

TEST_F(ChatContentTabsTest, PagesComeOneAtATimeWithoutRepeatsAndARefusalLeavesTheTabAsItWas) {
  int pageCalls = 0;
  respond = [&pageCalls](const foundation::TransportRequest& r) {
    const QString cursor = QUrlQuery(r.url).queryItemValue(u"cursor"_s);
    if (cursor.isEmpty())
      return testing::cursorPageReply({tabMediaJson(3, 30), tabMediaJson(2, 20)}, "c1", true);
    if (++pageCalls == 1) {
      return FakeReply::json(429, {{"success", false}, {"error", {{"code", "RATE"}, {"message", "slow"}}}});
    }
    return testing::cursorPageReply({tabMediaJson(2, 20), tabMediaJson(1, 10)}, std::nullopt, false)
        .withResponseDelay(std::chrono::seconds(1));
  };
  watch(chatMediaControllerProvider(media));
  auto tab = container->read(chatMediaControllerProvider(media).notifier());
  EXPECT_EQ(tabIds(container->read(chatMediaControllerProvider(media))), (QList<qint64>{3, 2}));

  foundation::testing::runTask(tab->loadMore());  // refused: nothing changes, the same page is asked again
  EXPECT_EQ(tabIds(container->read(chatMediaControllerProvider(media))), (QList<qint64>{3, 2}));
  EXPECT_TRUE(tab->hasMore());

  auto first = tab->loadMore();
  auto second = tab->loadMore();  // while the first is in flight: nothing
  settle();
  clock->advance(std::chrono::seconds(1));
  settle();
  foundation::testing::runTask(std::move(first));
  foundation::testing::runTask(std::move(second));
  EXPECT_EQ(pageCalls, 2);
  EXPECT_EQ(tabIds(container->read(chatMediaControllerProvider(media))), (QList<qint64>{3, 2, 1}))
      << "the repeated item is shown once";
  EXPECT_FALSE(tab->hasMore());
  const qsizetype asked = requested.size();
  foundation::testing::runTask(tab->loadMore());
  EXPECT_EQ(requested.size(), asked) << "nothing more to ask for";
  settle();
}

TEST_F(ChatContentTabsTest, WithTheServerAwayTheCachedFirstPageShowsAndPagingIsOff) {
  respond = [](const foundation::TransportRequest&) {
    return testing::cursorPageReply({tabMediaJson(9, 90), tabMediaJson(8, 80)}, "c1", true);
  };
  watch(chatLinkControllerProvider(1));  // a link tab of the same chat is no bother
  watch(chatMediaControllerProvider(media));
  subs.clear();
  settle();  // the tabs are gone; their first pages are in the cache

  respond = [](const foundation::TransportRequest&) {
    return FakeReply::fail(foundation::HttpErrorKind::connectionError, u"down"_s);
  };
  watch(chatMediaControllerProvider(media));
  auto tab = container->read(chatMediaControllerProvider(media).notifier());
  EXPECT_EQ(tabIds(container->read(chatMediaControllerProvider(media))), (QList<qint64>{9, 8}));
  EXPECT_FALSE(tab->hasMore());
  const qsizetype asked = requested.size();
  foundation::testing::runTask(tab->loadMore());
  EXPECT_EQ(requested.size(), asked);
}

}  // namespace
}  // namespace halvoren
