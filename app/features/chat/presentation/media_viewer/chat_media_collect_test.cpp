#include "app/features/chat/presentation/media_viewer/chat_media_collect.h"
#include "app/features/chat/presentation/media_viewer/chat_media_tab_feed.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

const ChatMediaProxy collectProxy(QStringLiteral("https://api.example"));

ChatAttachment collectAttachment(const char16_t* kind, qint64 id, bool xlarge = false) {
  ChatAttachment a;
  a.kind = QString::fromUtf16(kind);
  a.mediaUploadId = id;
  a.medium = QStringLiteral("m");
  if (xlarge) a.xlarge = QStringLiteral("x");
  return a;
}

ChatMessage collectMessage(qint64 id, MessageContent content, QList<ChatAttachment> attachments) {
  ChatMessage m;
  m.id = id;
  m.localId = QStringLiteral("srv-%1").arg(id);
  m.content = std::move(content);
  m.attachments = std::move(attachments);
  m.senderId = 2;
  return m;
}

TEST(CollectChatMediaTest, AnAlbumGivesAnItemPerPhotoAndVideoWithItsCaptionOldestMessageFirst) {
  ChatAttachment video = collectAttachment(chat_media_kind::video, 32);
  video.durationMs = 4000;
  const ChatMessage album = collectMessage(
      20, AlbumContent{QStringLiteral("Camp")},
      {collectAttachment(chat_media_kind::image, 30), collectAttachment(chat_media_kind::image, 31), video,
       collectAttachment(chat_media_kind::videoPoster, 33)});
  const ChatMessage single = collectMessage(10, ImageContent{QStringLiteral("Hi")},
                                            {collectAttachment(chat_media_kind::image, 11, true)});
  ChatMessage unsent = single;
  unsent.id.reset();
  const QList<MediaItem> items = collectChatMedia({album, unsent, single}, collectProxy);
  ASSERT_EQ(items.size(), 4);
  EXPECT_EQ(items[0].messageId, 10);
  EXPECT_EQ(items[0].thumbCacheKey, u"media:11:preview") << "a single photo's thumbnail is its preview";
  EXPECT_EQ(items[0].url, u"https://api.example/api/v1/media/chat/11/thumb-1280");
  EXPECT_EQ(items[0].cacheKey, u"media:11:large");
  EXPECT_EQ(items[0].caption, u"Hi");
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(items[i].messageId, 20);
    EXPECT_EQ(items[i].mediaIndex, i - 1);
    EXPECT_EQ(items[i].caption, u"Camp");
    EXPECT_TRUE(items[i].canForward);
  }
  EXPECT_EQ(items[1].thumbCacheKey, u"media:30:grid");
  EXPECT_TRUE(items[3].isVideo());
  EXPECT_EQ(items[3].posterCacheKey, u"media:33:poster") << "the album's only poster";
  EXPECT_EQ(items[3].durationMs, 4000);
  EXPECT_EQ(items[3].videoCacheKey, u"media:32:video");
  EXPECT_FALSE(items[3].originalUrl);

  EXPECT_TRUE(collectChatMedia({unsent}, collectProxy).isEmpty());
}

TEST(CollectChatMediaTest,
     AVideoMessageTakesItsNamedPosterElseTheFirstAndDeleteFollowsOwnershipOrModeration) {
  ChatAttachment video = collectAttachment(chat_media_kind::video, 40);
  ChatMessage message = collectMessage(5, VideoContent{QStringLiteral("Clip"), 9000},
                                       {video, collectAttachment(chat_media_kind::videoPoster, 41),
                                        collectAttachment(chat_media_kind::videoPoster, 42)});
  QList<MediaItem> items = collectChatMedia({message}, collectProxy);
  ASSERT_EQ(items.size(), 1);
  EXPECT_EQ(items[0].posterCacheKey, u"media:41:poster");
  EXPECT_EQ(items[0].durationMs, 9000);
  EXPECT_FALSE(items[0].canDelete);
  message.attachments[0].posterMediaUploadId = 42;
  EXPECT_EQ(collectChatMedia({message}, collectProxy)[0].posterCacheKey, u"media:42:poster");
  EXPECT_TRUE(collectChatMedia({message}, collectProxy, {.canModerate = true})[0].canDelete);
  message.isMine = true;
  EXPECT_TRUE(collectChatMedia({message}, collectProxy)[0].canDelete);
}

TEST(CollectTabMediaTest, PhotosWithoutTheGridThumbnailAreLeftOutAndItemsAreNotForwardedByThemselves) {
  ChatMediaItem photo{.mediaUploadId = 1,
                      .messageId = 7,
                      .senderId = 9,
                      .messageType = QStringLiteral("ALBUM"),
                      .contentType = QStringLiteral("image/jpeg")};
  photo.thumbnails.insert(QStringLiteral("240"), QStringLiteral("t"));
  ChatMediaItem bare = photo;
  bare.mediaUploadId = 2;
  bare.thumbnails = {};
  ChatMediaItem video = photo;
  video.mediaUploadId = 3;
  video.contentType = QStringLiteral("video/mp4");
  video.posterMediaUploadId = 4;
  video.senderId = 5;
  const QList<MediaItem> items = collectTabMedia({photo, bare, video}, collectProxy, false, 5);
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[0].mediaIndex, 0);
  EXPECT_EQ(items[0].thumbCacheKey, u"media:1:grid");
  EXPECT_FALSE(items[0].canDelete);
  EXPECT_FALSE(items[0].canForward);
  EXPECT_TRUE(items[1].isVideo());
  EXPECT_EQ(items[1].mediaIndex, 2) << "the ordinal counts every item of the message";
  EXPECT_EQ(items[1].posterUrl, u"https://api.example/api/v1/media/chat/4/thumb-512");
  EXPECT_TRUE(items[1].canDelete);
  // The tab's feed still offers forwarding and show in chat for every item.
  const ChatMediaTabViewerFeed feed(12);
  EXPECT_TRUE(feed.offersForward(items[0]));
  EXPECT_EQ(feed.showInChatId(), 12);
}

}  // namespace
}  // namespace halvoren
