// What the chats list prefetches for the media of a chat's activity event.
#include "app/features/chat/application/media_prefetch_planner.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

ChatActivityMedia activityMedia(qint64 id, const char* kind, bool ready = true,
                                std::optional<qint64> size = {}) {
  return ChatActivityMedia{
      .mediaUploadId = id, .kind = QString::fromLatin1(kind), .sizeBytes = size, .thumbnailsReady = ready};
}

// "key url kind" per request.
QStringList plannedFor(QList<ChatActivityMedia> media) {
  ChatActivityEvent event{.chatId = 3, .unreadCount = 1};
  event.media = std::move(media);
  QStringList out;
  for (const MediaPrefetchRequest& r :
       activityPrefetchRequests(event, PrefetchChatKind::group, ChatMediaProxy(u"https://api.example"_s))) {
    out.append(r.key + u' ' + r.url.section(u'/', -2) + u' ' + mediaPrefetchKindGroupName(r.kind));
  }
  return out;
}

TEST(MediaPrefetchPlannerTest, ActivityMediaAreFetchedAtTheSizeTheListWillShow) {
  struct Case {
    const char* name;
    QList<ChatActivityMedia> media;
    QStringList expected;
  };
  const Case cases[] = {
      {"two ready images: grid thumbnails",
       {activityMedia(1, "CHAT_IMAGE"), activityMedia(2, "CHAT_IMAGE")},
       {u"media:1:grid 1/thumb-240 image"_s, u"media:2:grid 2/thumb-240 image"_s}},
      {"one ready image: the preview",
       {activityMedia(1, "CHAT_IMAGE")},
       {u"media:1:preview 1/thumb-1280 image"_s}},
      {"an image whose thumbnails are not ready", {activityMedia(1, "CHAT_IMAGE", false)}, {}},
      {"a video with its poster",
       {activityMedia(4, "CHAT_VIDEO_POSTER"), activityMedia(5, "CHAT_VIDEO", false)},
       {u"media:4:poster 4/thumb-512 image"_s, u"media:5:video 5/original video"_s}},
      {"a poster not ready yet", {activityMedia(4, "CHAT_VIDEO_POSTER", false)}, {}},
      {"voice and file originals",
       {activityMedia(6, "CHAT_VOICE", false), activityMedia(7, "CHAT_FILE", false)},
       {u"media:6:voice 6/original voice"_s, u"media:7:file 7/original file"_s}},
      {"a link preview is not prefetched", {activityMedia(8, "CHAT_LINK_PREVIEW")}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(plannedFor(c.media), c.expected);
  }
}

TEST(MediaPrefetchPlannerTest, ActivityRequestsCarryTheChatKindSizeAndTheListScope) {
  ChatActivityEvent event{.chatId = 3, .unreadCount = 1};
  event.media = {activityMedia(9, "CHAT_FILE", false, 4096)};
  const QList<MediaPrefetchRequest> requests =
      activityPrefetchRequests(event, PrefetchChatKind::channel, ChatMediaProxy(u"https://api.example"_s));
  ASSERT_EQ(requests.size(), 1);
  EXPECT_EQ(requests[0].url, u"https://api.example/api/v1/media/chat/9/original"_s);
  EXPECT_EQ(requests[0].sizeBytes, 4096);
  EXPECT_EQ(requests[0].chatKind, PrefetchChatKind::channel);
  EXPECT_EQ(requests[0].prio, 0);
  EXPECT_EQ(requests[0].scope, u"chat-list"_s);
  EXPECT_EQ(prefetchChatKindOf(ChatType::GROUP), PrefetchChatKind::group);
  EXPECT_EQ(prefetchChatKindOf(ChatType::PERSONAL), PrefetchChatKind::personal);
}

}  // namespace
}  // namespace halvoren
