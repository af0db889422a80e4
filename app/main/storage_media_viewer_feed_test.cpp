#include "app/main/storage_media_viewer_feed.h"
#include "app/main/storage_files_wiring.h"

#include "app/core/api/api_providers.h"
#include "app/features/storage/application/storage_files_controller.h"
#include "app/features/storage/domain/storage_media_url_provider.h"

#include "foundation/async/fake_clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/testing/settle_ui.h"

#include <QtCore/QUrlQuery>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::FakeReply;
using namespace Qt::StringLiterals;

api::UserStorageFileResponse feedFile(qint64 id, const QString& kindGroup, const QString& type,
                                      std::optional<QString> thumb = std::nullopt) {
  api::UserStorageFileResponse file;
  file.mediaUploadId = id;
  file.kind = u"CHAT_MEDIA"_s;
  file.kindGroup = kindGroup;
  file.contentType = type;
  file.sizeBytes = 2048;
  file.createdAt = foundation::DateTime::fromMicrosecondsSinceEpoch(1'700'000'000'000'000LL, true);
  file.thumbnailUrl = std::move(thumb);
  return file;
}

const StorageMediaProxy kFeedProxy(u"https://api.example"_s);

TEST(StorageMediaViewerFeedTest, OnlyPhotosAndVideosBecomeViewerItemsInListOrder) {
  const QList<api::UserStorageFileResponse> files = {
      feedFile(1, u"VIDEO"_s, u"video/mp4"_s, u"https://cdn.example/t/1.jpg?X-Sig=abc"_s),
      feedFile(2, u"VOICE"_s, u"audio/ogg"_s),
      feedFile(3, u"IMAGE"_s, u"image/png"_s, QString()),
      feedFile(4, u"FILE"_s, u"application/pdf"_s),
      feedFile(5, u"STICKER"_s, u"image/webp"_s),
      feedFile(6, u"IMAGE"_s, u"image/jpeg"_s),
  };
  const QList<MediaItem> items = collectStorageMedia(files, kFeedProxy);
  ASSERT_EQ(items.size(), 3);
  struct Expected {
    qint64 id;
    MediaItemKind kind;
    std::optional<QString> thumb;
    std::optional<QString> thumbKey;
  };
  const Expected expected[] = {
      {1, MediaItemKind::video, u"https://cdn.example/t/1.jpg?X-Sig=abc"_s, u"storage-thumb:1"_s},
      {3, MediaItemKind::image, std::nullopt, std::nullopt},  // an empty thumbnail URL is none
      {6, MediaItemKind::image, std::nullopt, std::nullopt},
  };
  for (int i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(i);
    const MediaItem& item = items[i];
    const QString original =
        u"https://api.example/api/v1/media/own/"_s + QString::number(expected[i].id) + u"/original"_s;
    const QString key = u"media:"_s + QString::number(expected[i].id) + u":full"_s;
    EXPECT_EQ(item.kind, expected[i].kind);
    EXPECT_EQ(item.messageId, expected[i].id);
    EXPECT_EQ(item.mediaIndex, 0);
    EXPECT_EQ(item.url, original);
    EXPECT_EQ(item.originalUrl, original);
    EXPECT_EQ(item.cacheKey, key);
    EXPECT_EQ(item.originalCacheKey, key);
    EXPECT_EQ(item.thumbUrl, expected[i].thumb);
    EXPECT_EQ(item.thumbCacheKey, expected[i].thumbKey);
    EXPECT_EQ(item.durationMs, 0);
    EXPECT_TRUE(item.caption.isEmpty());
    EXPECT_EQ(item.sentAt, files[0].createdAt);
    EXPECT_FALSE(item.senderId.has_value());
    EXPECT_FALSE(item.canDelete);
  }
}

TEST(StorageMediaViewerFeedTest, TheFeedOffersNoChatActions) {
  const StorageMediaViewerFeed feed(StorageFilesQuery{.workspaceId = 3});
  const MediaItem item{.kind = MediaItemKind::image, .messageId = 1};
  EXPECT_FALSE(feed.offersDelete(item));
  EXPECT_FALSE(feed.offersForward(item));
  EXPECT_FALSE(feed.showInChatId().has_value());
}

TEST(StorageMediaViewerFeedTest, TheFilePreviewGetsTheOriginalTheDisplayNameAndTheFileCacheKey) {
  struct Case {
    api::UserStorageFileResponse file;
    QString name;
  };
  const Case cases[] = {
      {feedFile(42, u"VOICE"_s, u"audio/ogg"_s), u"voice-42.ogg"_s},
      {feedFile(42, u"VOICE"_s, u"application/octet-stream"_s), u"voice-42"_s},
  };
  for (const Case& c : cases) {
    const FilePreviewArgs args = storageFilePreviewArgs(c.file, kFeedProxy);
    EXPECT_EQ(args.url, u"https://api.example/api/v1/media/own/42/original"_s);
    EXPECT_EQ(args.fileName, c.name);
    EXPECT_EQ(args.mimeType, c.file.contentType);
    EXPECT_EQ(args.sizeBytes, 2048);
    EXPECT_EQ(args.cacheKey, u"media:42:file"_s);
    EXPECT_EQ(args.mediaId, 42);
  }
}

FakeReply feedPage(std::initializer_list<std::pair<qint64, const char*>> files, qint64 totalPages) {
  foundation::Json data = foundation::Json::array();
  for (const auto& [id, kind] : files)
    data.push_back(foundation::Json{{"mediaUploadId", id},
                                    {"kind", "K"},
                                    {"kindGroup", kind},
                                    {"contentType", "x/y"},
                                    {"sizeBytes", 100},
                                    {"createdAt", "2026-05-01T10:00:00Z"}});
  return FakeReply::json(
      200, {{"success", true},
            {"data", data},
            {"error", nullptr},
            {"meta", {{"requestId", "r"}}},
            {"pagination", {{"page", 0}, {"size", 50}, {"totalElements", 0}, {"totalPages", totalPages}}}});
}

QList<qint64> feedIds(const MediaViewerFeedSnapshot& snapshot) {
  QList<qint64> out;
  for (const MediaItem& item : snapshot.items) out.append(item.messageId);
  return out;
}

TEST(StorageMediaViewerFeedTest, TheViewerShowsWhatTheListsSharedControllerHoldsNowAndAsksItForMore) {
  foundation::FakeClock clock;
  auto transport = std::make_shared<foundation::FakeHttpTransport>(clock);
  foundation::BaseOptions base;
  base.baseUrl = u"https://api.example"_s;
  auto client = std::make_shared<foundation::HttpClient>(base, transport);
  foundation::ProviderContainer container({
      foundation::clockProvider.overrideWithValue(
          std::shared_ptr<foundation::Clock>(&clock, [](foundation::Clock*) {})),
      apiClientProvider.overrideWithValue(client),
      storageMediaProxyProvider.overrideWithValue(kFeedProxy),
  });
  const StorageFilesQuery key{.workspaceId = 7};
  // The list screen watches the key; the viewer opened from it watches the same controller.
  transport->enqueue(feedPage({{1, "IMAGE"}, {2, "VIDEO"}, {3, "VOICE"}}, 2));
  auto list = container.listen(
      storageFilesControllerProvider(key), [](const auto&, const auto&) {}, false);
  foundation::testing::settleUi(clock);
  auto feed = std::make_shared<const StorageMediaViewerFeed>(key);
  const auto snapshots = makeMediaViewerSnapshotProvider(feed);
  auto viewer = container.listen(
      snapshots, [](const auto&, const auto&) {}, false);
  MediaViewerFeedSnapshot shown = container.read(snapshots);
  EXPECT_EQ(feedIds(shown), (QList<qint64>{1, 2}));
  EXPECT_TRUE(shown.hasMore);
  EXPECT_EQ(shown.items[1].url, u"https://api.example/api/v1/media/own/2/original"_s);

  // The user switches the list to photos: the open viewer follows.
  transport->enqueue(feedPage({{1, "IMAGE"}, {4, "IMAGE"}}, 2));
  auto controller = container.read(storageFilesControllerProvider(key).notifier());
  foundation::spawn(controller->setKindGroup(u"IMAGE"_s), u"[Test]"_s);
  foundation::testing::settleUi(clock);
  shown = container.read(snapshots);
  EXPECT_EQ(feedIds(shown), (QList<qint64>{1, 4}));

  transport->enqueue(feedPage({{5, "IMAGE"}}, 2));
  feed->loadMore(container);
  foundation::testing::settleUi(clock);
  const auto& requests = transport->requests();
  ASSERT_EQ(requests.size(), 3);
  const QUrlQuery more(requests.back().url);
  EXPECT_EQ(more.queryItemValue(u"page"_s), u"1"_s);
  EXPECT_EQ(more.queryItemValue(u"kindGroup"_s), u"IMAGE"_s) << "the next page of the list as it is now";
  shown = container.read(snapshots);
  EXPECT_EQ(feedIds(shown), (QList<qint64>{1, 4, 5}));
  EXPECT_FALSE(shown.hasMore);
}

}  // namespace
}  // namespace halvoren
