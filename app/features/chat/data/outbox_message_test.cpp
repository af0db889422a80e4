#include "app/features/chat/data/outbox_message.h"

#include "app/features/chat/data/outbox_message_format_error.h"

#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

using foundation::Json;

OutboxMessage base(OutboxSendKind kind) {
  return OutboxMessage{.localId = u"5f0c6a2e-4b1d-4c8e-9a57-0d2f3b6e8a11"_s,
                       .chatId = 42,
                       .kind = kind,
                       .createdAtMs = 1709280000123,
                       .text = u"caption"_s};
}

OutboxAttachment file(const char* kind, const char* path, const char* type) {
  return OutboxAttachment{.kind = QString::fromLatin1(kind),
                          .path = QString::fromLatin1(path),
                          .contentType = QString::fromLatin1(type)};
}

// One message of every kind, each with the fields its kind holds.
QList<OutboxMessage> everyKind() {
  OutboxMessage text = base(OutboxSendKind::text);
  text.text = u"hello 👋"_s;
  text.replyToMessageId = 900;
  text.replySenderId = 8;
  text.replyType = u"TEXT"_s;
  text.replyPreview = u"earlier"_s;

  OutboxMessage image = base(OutboxSendKind::image);
  image.status = OutboxStatus::failed;
  image.replyToMessageId = 77;
  image.attachments = {file("CHAT_IMAGE", "/o/0-a.jpg", "image/jpeg"),
                       file("CHAT_IMAGE", "/o/1-a.jpg", "image/jpeg")};
  image.uploadedMediaIds = QList<qint64>{11, 12};

  OutboxMessage video = base(OutboxSendKind::video);
  video.attachments = {file("CHAT_VIDEO", "/o/clip-v.mov", "video/quicktime")};
  video.posterPath = u"/o/poster.jpg"_s;
  video.videoDurationMs = 4200;
  video.videoWidth = 1920;
  video.videoHeight = 1080;
  video.uploadedMediaIds = QList<qint64>{21};
  video.uploadedBody =
      Json{{"durationMs", 4200}, {"width", 1280}, {"height", 720}, {"posterMediaUploadId", 22}};
  video.uploadedAttachmentsMeta =
      QList<Json>{Json{{"mediaUploadId", 21}, {"durationMs", 4200}, {"width", 1280}, {"height", 720}}};

  OutboxMessage voice = base(OutboxSendKind::voice);
  voice.text.clear();
  voice.attachments = {file("CHAT_VOICE", "/o/voice.m4a", "audio/mp4")};
  voice.voiceDurationMs = 3100;
  voice.voiceWaveform = {0, 120, 32767};
  voice.uploadedMediaIds = QList<qint64>{};

  OutboxMessage document = base(OutboxSendKind::file);
  document.attachments = {file("CHAT_FILE", "/o/report.pdf", "application/pdf")};
  document.fileName = u"report.pdf"_s;
  document.fileSizeBytes = 123456789;

  OutboxMessage poll = base(OutboxSendKind::poll);
  poll.text = u"Lunch?"_s;
  poll.pollOptions = {u"A"_s, u"B"_s, u"C"_s};
  poll.pollMultiChoice = true;
  poll.pollAnonymous = true;

  OutboxMessage album = base(OutboxSendKind::album);
  OutboxAttachment clip = file("CHAT_VIDEO", "/o/1-clip-x.mp4", "video/mp4");
  clip.isVideo = true;
  clip.width = 640;
  clip.height = 360;
  clip.durationMs = 900;
  clip.posterPath = u"/o/1-poster.jpg"_s;
  album.attachments = {file("CHAT_IMAGE", "/o/0-p.jpg", "image/jpeg"), clip};

  return {text, image, video, voice, document, poll, album};
}

TEST(OutboxMessageTest, EveryKindReadsBackAsWritten) {
  for (const OutboxMessage& message : everyKind()) {
    const QString payload = message.toPayload();
    OutboxMessage expected = message;
    // A single video's file is written without the video flag and read back by its kind.
    if (message.kind == OutboxSendKind::video) expected.attachments[0].isVideo = true;
    EXPECT_EQ(OutboxMessage::fromPayload(payload), expected) << payload.toStdString();
  }
}

TEST(OutboxMessageTest, WritesOnlyWhatIsSet) {
  const QList<OutboxMessage> messages = everyKind();
  OutboxMessage plain = base(OutboxSendKind::text);
  plain.text.clear();
  const Json plainJson = plain.toJson();
  QStringList keys;
  for (const auto& [key, value] : plainJson.items()) keys.append(QString::fromStdString(key));
  EXPECT_EQ(keys, (QStringList{u"v"_s, u"localId"_s, u"chatId"_s, u"kind"_s, u"createdAtMs"_s, u"status"_s,
                               u"text"_s}));
  EXPECT_EQ(plainJson["v"], 1);
  EXPECT_EQ(plainJson["text"], "");

  OutboxMessage poll = messages[5];
  poll.pollMultiChoice = poll.pollAnonymous = false;
  const Json pollJson = poll.toJson();
  EXPECT_FALSE(pollJson.contains("pollMultiChoice"));
  EXPECT_FALSE(pollJson.contains("pollAnonymous"));
  EXPECT_FALSE(OutboxMessage::fromJson(pollJson).pollAnonymous);

  EXPECT_EQ(messages[3].toJson()["uploadedMediaIds"], Json::array()) << "an empty checkpoint is written";
  EXPECT_FALSE(messages[4].toJson().contains("uploadedMediaIds"));
  EXPECT_FALSE(messages[2].toJson()["attachments"][0].contains("isVideo"))
      << "a single video's file carries no video flag";
  EXPECT_EQ(messages[6].toJson()["attachments"][1]["isVideo"], true);
  EXPECT_EQ(messages[1].toJson()["status"], "failed");
}

TEST(OutboxMessageTest, ReadsLeniently) {
  const Json read = Json::parse(R"({"v":2,"localId":"x","chatId":42.9,"kind":"album","createdAtMs":5,
      "attachments":[{"kind":"CHAT_VIDEO","path":"/p","contentType":"video/mp4","durationMs":1.5},
                     {"kind":"CHAT_IMAGE","path":"/q","contentType":"image/jpeg","isVideo":true}],
      "voiceWaveform":[3.7,-2], "replyToMessageId":null})");
  const OutboxMessage m = OutboxMessage::fromJson(read);
  EXPECT_EQ(m.chatId, 42);
  EXPECT_EQ(m.status, OutboxStatus::pending) << "no status reads as pending";
  EXPECT_EQ(m.text, u""_s);
  EXPECT_TRUE(m.attachments[0].isVideo) << "a CHAT_VIDEO without the flag is a video";
  EXPECT_EQ(m.attachments[0].durationMs, 1);
  EXPECT_TRUE(m.attachments[1].isVideo) << "the flag wins when written";
  EXPECT_EQ(m.voiceWaveform, (QList<int>{3, -2}));
  EXPECT_EQ(m.replyToMessageId, std::nullopt);
  EXPECT_FALSE(m.uploadedMediaIds.has_value());
}

TEST(OutboxMessageTest, RefusesWhatItCannotRead) {
  const std::string valid = R"("localId":"x","chatId":1,"kind":"text","createdAtMs":5)";
  const std::string payloads[] = {
      "not json",
      "[1,2]",
      R"({"chatId":1,"kind":"text","createdAtMs":5})",
      R"({"localId":"x","chatId":"1","kind":"text","createdAtMs":5})",
      R"({"localId":"x","chatId":1,"kind":"sticker","createdAtMs":5})",
      R"({"localId":"x","chatId":1,"kind":"Text","createdAtMs":5})",
      R"({"localId":"x","chatId":1,"kind":"text"})",
      "{" + valid + R"(,"status":"sent"})",
      "{" + valid + R"(,"attachments":["a"]})",
      "{" + valid + R"(,"attachments":[{"kind":"CHAT_FILE","path":"/p"}]})",
      "{" + valid + R"(,"pollOptions":["A",2]})",
      "{" + valid + R"(,"uploadedMediaIds":["1"]})",
      "{" + valid + R"(,"uploadedBody":[1]})",
      "{" + valid + R"(,"uploadedAttachmentsMeta":[1]})",
      "{" + valid + R"(,"pollAnonymous":"yes"})",
  };
  for (const std::string& payload : payloads) {
    EXPECT_THROW(OutboxMessage::fromPayload(QString::fromStdString(payload)), OutboxMessageFormatError)
        << payload;
  }
  EXPECT_NO_THROW(OutboxMessage::fromPayload(QString::fromStdString("{" + valid + "}")));
}

TEST(OutboxMessageTest, BubbleShowsTheQueuedMessage) {
  const QList<OutboxMessage> messages = everyKind();

  const ChatMessage text = messages[0].toChatMessage(7);
  EXPECT_EQ(text.id, std::nullopt);
  EXPECT_EQ(text.localId, messages[0].localId);
  EXPECT_EQ(text.chatId, 42);
  EXPECT_EQ(text.senderId, 7);
  EXPECT_TRUE(text.isMine);
  EXPECT_EQ(text.status, MessageDeliveryStatus::sending);
  EXPECT_EQ(text.sentAt.millisecondsSinceEpoch(), 1709280000123);
  EXPECT_FALSE(text.sentAt.isUtc());
  EXPECT_EQ(text.content, MessageContent(TextContent{u"hello 👋"_s}));
  ASSERT_TRUE(text.replyTo);
  EXPECT_EQ(*text.replyTo,
            (ReplyInfo{.messageId = 900, .senderId = 8, .type = u"TEXT"_s, .preview = u"earlier"_s}));

  OutboxMessage noReplyType = messages[0];
  noReplyType.replyType.reset();
  EXPECT_FALSE(noReplyType.toChatMessage(7).replyTo.has_value());

  const ChatMessage image = messages[1].toChatMessage(std::nullopt);
  EXPECT_EQ(image.status, MessageDeliveryStatus::failed);
  EXPECT_EQ(image.senderId, std::nullopt);
  ASSERT_EQ(image.attachments.size(), 2);
  EXPECT_EQ(image.attachments[1].localPath, u"/o/1-a.jpg"_s);
  EXPECT_EQ(image.attachments[1].originalUrl, u""_s);
  EXPECT_EQ(image.attachments[1].mediaUploadId, std::nullopt);

  const ChatMessage video = messages[2].toChatMessage(7);
  EXPECT_EQ(video.content, MessageContent(VideoContent{u"caption"_s, 4200, 1920, 1080}));
  ASSERT_EQ(video.attachments.size(), 1);
  EXPECT_EQ(video.attachments[0].kind, u"CHAT_VIDEO_POSTER"_s);
  EXPECT_EQ(video.attachments[0].localPath, u"/o/poster.jpg"_s);
  OutboxMessage noPoster = messages[2];
  noPoster.posterPath = u""_s;
  EXPECT_TRUE(noPoster.toChatMessage(7).attachments.isEmpty());

  EXPECT_EQ(messages[3].toChatMessage(7).content, MessageContent(VoiceContent{3100, {0, 120, 32767}}));
  EXPECT_TRUE(messages[3].toChatMessage(7).attachments.isEmpty());

  EXPECT_EQ(messages[4].toChatMessage(7).content,
            MessageContent(FileContent{u"report.pdf"_s, 123456789, u"application/pdf"_s, u"caption"_s}));
  OutboxMessage bareFile = messages[4];
  bareFile.attachments.clear();
  EXPECT_EQ(std::get<FileContent>(bareFile.toChatMessage(7).content).mimeType, u"application/octet-stream"_s);

  const auto poll = std::get<PollContent>(messages[5].toChatMessage(7).content);
  EXPECT_EQ(poll.question, u"Lunch?"_s);
  ASSERT_EQ(poll.options.size(), 3);
  EXPECT_EQ(poll.options[0], (PollOption{.optionId = -1, .text = u"A"_s}));
  EXPECT_EQ(poll.options[2].optionId, -3);
  EXPECT_TRUE(poll.multiChoice && poll.anonymous);
  EXPECT_FALSE(poll.closed);

  const ChatMessage album = messages[6].toChatMessage(7);
  EXPECT_EQ(album.content, MessageContent(AlbumContent{u"caption"_s}));
  ASSERT_EQ(album.attachments.size(), 2);
  EXPECT_EQ(album.attachments[0].durationMs, std::nullopt) << "a duration of 0 is none";
  EXPECT_EQ(album.attachments[1].durationMs, 900);
  EXPECT_EQ(album.attachments[1].width, 640);
  EXPECT_EQ(album.attachments[1].localPosterPath, u"/o/1-poster.jpg"_s);
}

}  // namespace
}  // namespace halvoren
