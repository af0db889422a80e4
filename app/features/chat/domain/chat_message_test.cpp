#include "app/features/chat/domain/chat_message.h"
#include "app/features/chat/domain/chat_media_proxy.h"
#include "foundation/json/json.h"
#include "foundation/time/time_testing.h"
#include "halvoren_api/model/messages_models.h"
#include "halvoren_api/model/polls_models.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

using foundation::DateTime;

ChatMessage fromWire(const char* json, std::optional<qint64> me = 7) {
  return ChatMessage::fromResponse(api::MessageResponse::fromJson(foundation::parseJson(QByteArray(json))),
                                   me);
}

ChatAttachment attachment(const char16_t* kind, std::optional<qint64> id, bool deleted = false) {
  ChatAttachment a;
  a.kind = QString::fromUtf16(kind);
  a.mediaUploadId = id;
  a.deleted = deleted;
  return a;
}

ChatMessage messageWith(MessageContent content, QList<ChatAttachment> attachments) {
  ChatMessage m;
  m.id = 1;
  m.localId = u"srv-1"_s;
  m.content = std::move(content);
  m.attachments = std::move(attachments);
  return m;
}

TEST(ChatMessageTest, FromResponseTakesTheWireMessageOver) {
  const ChatMessage m =
      fromWire(R"({"id":5,"chatId":1,"senderId":7,"senderName":"Me","type":"TEXT","content":"hi",
      "sentAt":"2024-03-01T10:00:00Z","editedAt":"2024-03-01T11:00:00Z",
      "reactions":[{"emoji":"👍","count":2,"reactedByMe":true,"reactors":[{"id":1,"firstName":"Ann"}]},
                   {"emoji":"🔥","count":1,"reactedByMe":false}],
      "attachments":[{"mediaUploadId":3,"kind":"CHAT_IMAGE","urls":{"original":"o"},"width":10}],
      "replyTo":{"messageId":4,"type":"IMAGE","preview":"📷"},
      "forwardedFrom":{"chatTitle":"News"},
      "recentCommenters":[], "mentions":[{"id":2,"firstName":"Bob","username":"bob"}],
      "commentCount":3,"readCount":1,"discussionRootMessageId":9,"replyToMessageId":4,"serviceKind":"x"})");
  EXPECT_EQ(m.id, 5);
  EXPECT_EQ(m.localId, u"srv-5"_s);
  EXPECT_TRUE(m.isMine);
  EXPECT_EQ(m.status, MessageDeliveryStatus::sent);
  EXPECT_EQ(m.content, MessageContent(TextContent{u"hi"_s}));
  EXPECT_EQ(m.sentAt, DateTime::utc(2024, 3, 1, 10));
  EXPECT_EQ(m.editedAt, DateTime::utc(2024, 3, 1, 11));
  EXPECT_EQ(m.reactions,
            (QList<MessageReaction>{{u"👍"_s, 2, true, {{1, u"Ann"_s, {}, {}, {}}}}, {u"🔥"_s, 1, false, {}}}));
  EXPECT_FALSE(m.reactions[0].hasCompleteFacepile());
  EXPECT_EQ(m.attachments.size(), 1);
  EXPECT_EQ(m.attachments[0].width, 10);
  EXPECT_EQ(m.replyTo, (ReplyInfo{4, std::nullopt, std::nullopt, u"IMAGE"_s, u"📷"_s, std::nullopt}));
  EXPECT_EQ(m.forwardedFrom, (ForwardedFromInfo{std::nullopt, u"News"_s}));
  EXPECT_EQ(m.recentCommenters, std::nullopt) << "an empty list reads as absent";
  EXPECT_EQ(m.mentions, (QList<ChatUserPreview>{{2, u"Bob"_s, {}, u"bob"_s, {}}}));
  EXPECT_EQ(m.commentCount, 3);
  EXPECT_EQ(m.discussionRootMessageId, 9);
  EXPECT_EQ(m.threadRootMessageId, std::nullopt);
}

TEST(ChatMessageTest, FromResponseEdgeCases) {
  // A poll object decides the content whatever the type says.
  const ChatMessage poll =
      fromWire(R"({"id":5,"chatId":1,"type":"TEXT","content":"x","sentAt":"2024-03-01T10:00:00Z",
      "poll":{"question":"Q","options":[{"optionId":1,"text":"A","voteCount":2,"voters":[{"id":3,"firstName":"C"}]}],
              "totalVoters":2,"multiChoice":false,"anonymous":false,"closed":true,"myVotes":[1]}})");
  EXPECT_EQ(poll.content,
            MessageContent(PollContent{
                u"Q"_s, {{1, u"A"_s, 2, {{3, u"C"_s, {}, {}, {}}}}}, false, false, true, {1}, 2}));

  // Without a sender nothing is the current user's, whoever that is.
  for (std::optional<qint64> me : {std::optional<qint64>(), std::optional<qint64>(7)}) {
    EXPECT_FALSE(
        fromWire(R"({"id":5,"chatId":1,"type":"TEXT","content":"x","sentAt":"2024-03-01T10:00:00Z"})", me)
            .isMine);
  }
  EXPECT_FALSE(fromWire(R"({"id":5,"chatId":1,"senderId":7,"type":"TEXT","content":"x",
                            "sentAt":"2024-03-01T10:00:00Z"})",
                        std::nullopt)
                   .isMine);

  // The body, the shared contact and the question feed the content reader.
  const ChatMessage file = fromWire(R"({"id":5,"chatId":1,"type":"FILE","content":"a.pdf",
      "sentAt":"2024-03-01T10:00:00Z","body":{"fileName":"a.pdf","sizeBytes":"10"}})");
  EXPECT_EQ(file.content, MessageContent(FileContent{u"a.pdf"_s, 10, {}, {}}));
  const ChatMessage contact = fromWire(R"({"id":5,"chatId":1,"type":"CONTACT_SHARED","content":"",
      "sentAt":"2024-03-01T10:00:00Z","sharedContact":{"userId":4,"firstName":"Ann","lastNameInitial":"B"}})");
  EXPECT_EQ(contact.content, MessageContent(ContactSharedContent{4, u"Ann"_s, u"B"_s, {}, {}}));
  const ChatMessage question = fromWire(R"({"id":5,"chatId":1,"type":"QUESTION","content":"Why?",
      "sentAt":"2024-03-01T10:00:00Z","question":{"questionId":2,"status":"ANSWERED","answersCount":1,
      "author":{"id":3,"firstName":"Lee"}}})");
  EXPECT_EQ(question.content, MessageContent(QuestionContent{u"Why?"_s, 2, u"ANSWERED"_s, 1,
                                                             QuestionAuthorSnapshot{u"Lee"_s, {}, {}}}));
}

TEST(ChatMessageTest, AttachmentVariantsFollowTheThumbnailsThatExist) {
  struct Case {
    const char* urls;
    const char* grid;
    const char* tile;
    const char* preview;
    const char* large;
    const char* poster;
    const char* link;
  };
  const Case cases[] = {
      {R"({"original":"o"})", "original", "original", "original", "original", "original", "original"},
      {R"({"original":"o","thumbnails":{"small":"s"}})", "thumb-96", "thumb-96", "thumb-96", "original",
       "thumb-96", "thumb-96"},
      {R"({"original":"o","thumbnails":{"small":"","medium":"m","large":"l"}})", "thumb-240", "thumb-240",
       "thumb-240", "original", "thumb-512", "original"},
      {R"({"original":"o","thumbnails":{"large":"l","tile":"t","xlarge":"x"}})", "thumb-512", "thumb-640",
       "thumb-1280", "thumb-1280", "thumb-512", "original"},
      {R"({"original":"o","thumbnails":{"xlarge":"x","xxlarge":"xx"}})", "original", "thumb-1280",
       "thumb-1280", "thumb-2560", "original", "original"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.urls);
    const auto wire = api::MessageAttachmentResponse::fromJson(foundation::parseJson(
        QByteArray(R"({"mediaUploadId":3,"kind":"CHAT_IMAGE","urls":)") + c.urls + "}"));
    const ChatAttachment a = ChatAttachment::fromResponse(wire);
    EXPECT_EQ(a.gridVariant(), QLatin1String(c.grid));
    EXPECT_EQ(a.tileVariant(), QLatin1String(c.tile));
    EXPECT_EQ(a.previewVariant(), QLatin1String(c.preview));
    EXPECT_EQ(a.largeVariant(), QLatin1String(c.large));
    EXPECT_EQ(a.posterVariant(), QLatin1String(c.poster));
    EXPECT_EQ(a.linkVariant(), QLatin1String(c.link));
    EXPECT_FALSE(a.deleted);
    EXPECT_EQ(a.localPath, std::nullopt);
  }
}

TEST(ChatMessageTest, LeadingAttachmentDeletedByContentKind) {
  const auto image = [](bool deleted) { return attachment(u"CHAT_IMAGE", 1, deleted); };
  struct Case {
    const char* what;
    MessageContent content;
    QList<ChatAttachment> attachments;
    bool expected;
  };
  const Case cases[] = {
      {"no attachments", ImageContent{}, {}, false},
      {"text", TextContent{}, {image(true)}, false},
      {"link", LinkContent{}, {image(true)}, false},
      {"image, all images deleted", ImageContent{}, {image(true), attachment(u"CHAT_FILE", 2)}, true},
      {"image, one image left", ImageContent{}, {image(true), image(false)}, false},
      {"image without images: a live file", ImageContent{}, {attachment(u"CHAT_FILE", 2)}, false},
      {"image without images: all deleted", ImageContent{}, {attachment(u"CHAT_FILE", 2, true)}, true},
      {"album, both deleted", AlbumContent{}, {image(true), image(true)}, true},
      {"album, one left", AlbumContent{}, {image(true), image(false)}, false},
      {"album, a video left", AlbumContent{}, {image(true), attachment(u"CHAT_VIDEO", 3)}, false},
      {"file, its blob deleted", FileContent{}, {attachment(u"CHAT_FILE", 2, true), image(false)}, true},
      {"video, poster deleted only",
       VideoContent{},
       {attachment(u"CHAT_VIDEO_POSTER", 4, true), attachment(u"CHAT_VIDEO", 3)},
       false},
      {"voice without a blob", VoiceContent{}, {attachment(u"CHAT_VIDEO_POSTER", 4, true)}, true},
      {"poll, some left", PollContent{}, {image(true), image(false)}, false},
      {"system, all deleted", SystemContent{}, {image(true)}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(messageWith(c.content, c.attachments).leadingAttachmentDeleted(), c.expected) << c.what;
  }
}

TEST(ChatMessageTest, PosterOfAVideo) {
  ChatAttachment video = attachment(u"CHAT_VIDEO", 10);
  video.posterMediaUploadId = 20;
  ChatAttachment plainVideo = attachment(u"CHAT_VIDEO", 11);
  const ChatAttachment poster20 = attachment(u"CHAT_VIDEO_POSTER", 20);
  const ChatAttachment poster21 = attachment(u"CHAT_VIDEO_POSTER", 21);
  ChatAttachment otherVideo = attachment(u"CHAT_VIDEO", 12);
  otherVideo.posterMediaUploadId = 99;

  EXPECT_EQ(messageWith(VideoContent{}, {video, poster21, poster20}).posterFor(10), poster20);
  EXPECT_EQ(messageWith(VideoContent{}, {otherVideo, poster20, poster21}).posterFor(12), std::nullopt);
  EXPECT_EQ(messageWith(VideoContent{}, {otherVideo, poster20}).posterFor(12), std::nullopt) << "no fallback";
  EXPECT_EQ(messageWith(VideoContent{}, {plainVideo, poster21}).posterFor(11), poster21);
  EXPECT_EQ(messageWith(VideoContent{}, {plainVideo, poster20, poster21}).posterFor(11), std::nullopt);
  EXPECT_EQ(messageWith(VideoContent{}, {plainVideo, poster21}).posterFor(std::nullopt), poster21);
  EXPECT_EQ(messageWith(VideoContent{}, {plainVideo}).posterFor(11), std::nullopt);

  // The message's poster: the primary blob's, else the first poster.
  EXPECT_EQ(messageWith(VideoContent{}, {video, poster21, poster20}).videoPosterAttachment(), poster20);
  EXPECT_EQ(messageWith(VideoContent{}, {plainVideo, poster20, poster21}).videoPosterAttachment(), poster20);
}

TEST(ChatMessageTest, AttachmentViews) {
  ChatAttachment linkImage = attachment(u"CHAT_LINK_PREVIEW", std::nullopt);
  linkImage.small = u"s"_s;
  ChatAttachment linkWithId = attachment(u"CHAT_LINK_PREVIEW", 6);
  linkWithId.originalUrl = u"o"_s;
  const ChatAttachment bareLink = attachment(u"CHAT_LINK_PREVIEW", 7);
  const ChatMessage m =
      messageWith(LinkContent{}, {bareLink, linkImage, linkWithId, attachment(u"CHAT_VIDEO_POSTER", 4),
                                  attachment(u"CHAT_IMAGE", 1, true), attachment(u"CHAT_FILE", std::nullopt),
                                  attachment(u"CHAT_FILE", 2, true), attachment(u"CHAT_VOICE", 3),
                                  attachment(u"CHAT_IMAGE", 5)});
  EXPECT_EQ(m.linkPreviewAttachment(), linkWithId);
  EXPECT_EQ(m.linkPreviewImageMediaUploadId(), std::nullopt) << "the first picture has no id";
  EXPECT_EQ(m.primaryBlobAttachment(), attachment(u"CHAT_VOICE", 3));
  EXPECT_EQ(m.leadingBlobAttachment(), attachment(u"CHAT_FILE", std::nullopt));
  EXPECT_EQ(m.imageAttachments(), (QList<ChatAttachment>{attachment(u"CHAT_IMAGE", 5)}));
  EXPECT_FALSE(m.allAttachmentsDeleted());

  ChatAttachment localPoster = attachment(u"CHAT_VIDEO_POSTER", std::nullopt);
  localPoster.localPath = u"/tmp/p.jpg"_s;
  EXPECT_EQ(messageWith(VideoContent{}, {localPoster}).videoPosterLocalPath(), u"/tmp/p.jpg"_s);
  localPoster.localPath = QString();
  EXPECT_EQ(messageWith(VideoContent{}, {localPoster}).videoPosterLocalPath(), std::nullopt);
}

TEST(ChatMessageTest, DeletingAndRemovingAttachments) {
  const ChatMessage m =
      messageWith(ImageContent{}, {attachment(u"CHAT_IMAGE", 1), attachment(u"CHAT_IMAGE", 2, true),
                                   attachment(u"CHAT_FILE", std::nullopt)});
  EXPECT_EQ(m.withAttachmentsDeleted({2, 9}), m) << "only already deleted media match";
  EXPECT_EQ(m.withAttachmentsDeleted({}), m);
  const ChatMessage deleted = m.withAttachmentsDeleted({1});
  EXPECT_EQ(deleted.attachments,
            (QList<ChatAttachment>{attachment(u"CHAT_IMAGE", 1, true), attachment(u"CHAT_IMAGE", 2, true),
                                   attachment(u"CHAT_FILE", std::nullopt)}));
  EXPECT_TRUE(deleted.leadingAttachmentDeleted());

  const ChatMessage removed = m.withAttachmentsRemoved({1, 2});
  EXPECT_EQ(removed.attachments, (QList<ChatAttachment>{attachment(u"CHAT_FILE", std::nullopt)}));
  EXPECT_EQ(m.withAttachmentsRemoved({9}), m);

  ChatMessage reply = m;
  reply.replyTo = ReplyInfo{3, {}, {}, u"TEXT"_s, {}, {}};
  EXPECT_EQ(reply.withoutReplyTo(), m);
}

TEST(ChatMessageTest, MediaProxyBuildsUrlsOnlyForUploadedMedia) {
  const ChatMediaProxy proxy(u"https://api.example"_s);
  ChatAttachment image = attachment(u"CHAT_IMAGE", 17);
  image.medium = u"m"_s;
  image.xlarge = u"x"_s;
  EXPECT_EQ(proxy.imageGrid(image), u"https://api.example/api/v1/media/chat/17/thumb-240"_s);
  EXPECT_EQ(proxy.imageTile(image), u"https://api.example/api/v1/media/chat/17/thumb-1280"_s);
  EXPECT_EQ(proxy.imagePreview(image), u"https://api.example/api/v1/media/chat/17/thumb-1280"_s);
  EXPECT_EQ(proxy.imageLarge(image), u"https://api.example/api/v1/media/chat/17/thumb-1280"_s);
  EXPECT_EQ(proxy.original(image), u"https://api.example/api/v1/media/chat/17/original"_s);
  image.mediaUploadId.reset();
  EXPECT_EQ(proxy.imageGrid(image), std::nullopt);
  EXPECT_EQ(proxy.original(image), std::nullopt);

  ChatAttachment poster = attachment(u"CHAT_VIDEO_POSTER", 20);
  poster.large = u"l"_s;
  const ChatMessage video = messageWith(VideoContent{}, {attachment(u"CHAT_VIDEO", 10), poster});
  EXPECT_EQ(proxy.videoPoster(video), u"https://api.example/api/v1/media/chat/20/thumb-512"_s);
  EXPECT_EQ(proxy.blobOriginal(video), u"https://api.example/api/v1/media/chat/10/original"_s);
  EXPECT_EQ(proxy.linkPreview(video), std::nullopt);
  ChatAttachment link = attachment(u"CHAT_LINK_PREVIEW", 30);
  link.small = u"s"_s;
  EXPECT_EQ(proxy.linkPreview(messageWith(LinkContent{}, {link})),
            u"https://api.example/api/v1/media/chat/30/thumb-96"_s);
  EXPECT_EQ(proxy.blobOriginal(messageWith(LinkContent{}, {link})), std::nullopt);
}

TEST(ChatMessageTest, ReaderDisplayNameFallsBackToTheUserName) {
  struct Case {
    QString first;
    std::optional<QString> last;
    std::optional<QString> username;
    QString expected;
  };
  const Case cases[] = {
      {u" Ann "_s, std::nullopt, u"ann"_s, u"Ann"_s}, {u" Ann "_s, u" Lee "_s, u"ann"_s, u"Ann Lee"_s},
      {u"  "_s, u"Lee"_s, u"lee"_s, u"Lee"_s},        {u"  "_s, u" "_s, u"ann"_s, u"ann"_s},
      {u""_s, std::nullopt, std::nullopt, QString()},
  };
  for (const Case& c : cases) {
    const MessageReaderInfo reader{1, c.first, c.last, c.username, std::nullopt, DateTime()};
    EXPECT_EQ(reader.displayName(), c.expected) << c.first.toStdString();
  }
}

}  // namespace
}  // namespace halvoren
