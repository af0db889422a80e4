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

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

ChatAttachment attachment(const char16_t* kind, std::optional<qint64> id) {
  ChatAttachment a;
  a.kind = QString::fromUtf16(kind);
  a.mediaUploadId = id;
  return a;
}

ChatMessage withMedia(MessageContent content, QList<ChatAttachment> attachments) {
  ChatMessage m;
  m.id = 1;
  m.content = std::move(content);
  m.attachments = std::move(attachments);
  return m;
}

// "key url-variant kind prio" per request.
QStringList planned(const QList<ChatMessage>& messages, int basePriority = 0) {
  QStringList out;
  for (const MediaPrefetchRequest& r :
       collectPrefetchRequests(messages, ChatMediaProxy(u"https://api.example"_s), PrefetchChatKind::personal,
                               u"chat:3"_s, basePriority)) {
    EXPECT_EQ(r.scope, u"chat:3"_s);
    EXPECT_EQ(r.chatKind, PrefetchChatKind::personal);
    out.append(r.key + u' ' + r.url.section(u'/', -1) + u' ' + mediaPrefetchKindGroupName(r.kind) + u' ' +
               QString::number(r.prio));
  }
  return out;
}

TEST(MediaPrefetchPlannerTest, AnOpenChatsMessagesAreFetchedAtTheSizeTheyShow) {
  ChatAttachment big = attachment(u"CHAT_IMAGE", 1);
  big.xlarge = u"x"_s;
  ChatAttachment tiled = attachment(u"CHAT_IMAGE", 2);
  tiled.tile = u"t"_s;
  ChatAttachment plain = attachment(u"CHAT_IMAGE", 3);
  plain.medium = u"m"_s;
  ChatAttachment poster = attachment(u"CHAT_VIDEO_POSTER", 4);
  poster.large = u"l"_s;
  struct Case {
    const char* name;
    ChatMessage message;
    QStringList expected;
  };
  const Case cases[] = {
      {"a single picture: its preview",
       withMedia(ImageContent{}, {big}),
       {u"media:1:preview thumb-1280 image 1"_s}},
      {"an album of one picture: not the preview",
       withMedia(AlbumContent{}, {plain}),
       {u"media:3:grid thumb-240 image 1"_s}},
      {"several pictures: tiles where there are, else grid thumbnails",
       withMedia(ImageContent{}, {tiled, plain}),
       {u"media:2:tile thumb-640 image 1"_s, u"media:3:grid thumb-240 image 1"_s}},
      {"a video: its poster, then the video",
       withMedia(VideoContent{}, {attachment(u"CHAT_VIDEO", 5), poster}),
       {u"media:4:poster thumb-512 image 1"_s, u"media:5:video original video 1"_s}},
      {"voice and file originals",
       withMedia(VoiceContent{}, {attachment(u"CHAT_VOICE", 6)}),
       {u"media:6:voice original voice 1"_s}},
      {"a file",
       withMedia(FileContent{}, {attachment(u"CHAT_FILE", 7)}),
       {u"media:7:file original file 1"_s}},
      {"nothing without an upload id",
       withMedia(ImageContent{}, {attachment(u"CHAT_IMAGE", std::nullopt)}),
       {}},
      {"a text", withMedia(TextContent{u"hi"_s}, {}), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(planned({c.message}), c.expected);
  }
}

TEST(MediaPrefetchPlannerTest, EarlierMessagesOfTheListComeFirst) {
  const QList<ChatMessage> three{withMedia(FileContent{}, {attachment(u"CHAT_FILE", 1)}),
                                 withMedia(FileContent{}, {attachment(u"CHAT_FILE", 2)}),
                                 withMedia(FileContent{}, {attachment(u"CHAT_FILE", 3)})};
  EXPECT_EQ(planned(three, 1000),
            (QStringList{u"media:1:file original file 1003"_s, u"media:2:file original file 1002"_s,
                         u"media:3:file original file 1001"_s}));
}

}  // namespace
}  // namespace halvoren
