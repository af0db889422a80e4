#include "app/features/chat/domain/chat_realtime_event.h"

#include "app/features/chat/domain/chat_domain_test_support.h"
#include "foundation/time/time_testing.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

using testing::kMe;

using foundation::DateTime;

const DateTime kNow = DateTime::utc(2025, 1, 2, 3, 4, 5);

std::optional<ChatRealtimeEvent> parse(const char* json) {
  return parseChatRealtimeEvent(QByteArray(json), kMe, kNow);
}

ChatMessage incoming(const char* json) {
  const auto event = parse(json);
  if (!event || !std::holds_alternative<IncomingMessageEvent>(*event)) {
    ADD_FAILURE() << "no message from " << json;
    return {};
  }
  return std::get<IncomingMessageEvent>(*event).message;
}

TEST(ChatRealtimeEventTest, UnusablePublicationsGiveNoEvent) {
  const char* cases[] = {
      "null",
      "[1,2]",
      "\"message.deleted\"",
      "{\"event\":\"message.deleted\",\"id\":\"\xff\"}",
      "{\"event\":\"message.deleted\"",
      R"({"event":"message.renamed","id":1})",
      R"({"event":"message.created"})",
      R"({"event":"message.created","id":"x"})",
      R"({"event":"message.created","id":1,"type":"TEXT","sentAt":1700000000})",
      R"({"event":"message.created","id":1,"type":"TEXT","content":{"text":"hi"}})",
      R"({"event":"message.edited","content":"x"})",
      R"({"event":"message.deleted","messageId":1})",
      R"({"event":"message.media.deleted"})",
      R"({"event":"message.media.deleted","items":[{"messageId":0,"mediaUploadIds":[1]},)"
      R"({"messageId":2,"mediaUploadIds":[0,-1,"x"]},{"messageId":3,"mediaUploadIds":4},"junk"]})",
      R"({"event":"message.pinned"})",
      R"({"event":"reaction.updated","messageId":3})",
      R"({"event":"reaction.updated","messageId":0,"reactions":[]})",
      R"({"event":"poll.vote","messageId":3,"options":{}})",
      R"({"event":"post.comments.changed","messageId":-2})",
      R"({"event":"question.answered","messageId":0})",
      R"({"event":"chat.read","userId":3})",
      R"({"event":"chat.typing","userId":7,"displayName":"Me"})",
      R"({"event":"chat.typing","userId":8,"displayName":5})",
      R"({"event":"chat.typing"})",
      R"({"id":5})",
      R"({"messageType":"TEXT"})",
      R"({"event":5,"id":5})",
  };
  for (const char* json : cases) EXPECT_EQ(parse(json), std::nullopt) << json;
}

TEST(ChatRealtimeEventTest, EventsWithoutAMessage) {
  const ChatUserPreview ann{1, u"Ann"_s, u"Lee"_s, std::nullopt, std::nullopt};
  struct Case {
    const char* json;
    ChatRealtimeEvent expected;
  };
  const Case cases[] = {
      {R"({"event":"message.edited","id":"4","editedAt":"2024-05-01T10:00:00Z","content":"new",)"
       R"("removedAttachmentIds":[3,0,"5",-1,"x"],"type":"TEXT"})",
       MessageEditedEvent{4, DateTime::utc(2024, 5, 1, 10), u"new"_s, {3, 5}, u"TEXT"_s}},
      {R"({"event":"message.edited","id":4,"editedAt":"yesterday","content":7,"removedAttachmentIds":3})",
       MessageEditedEvent{4, kNow, QString(), {}, std::nullopt}},
      {R"({"event":"message.deleted","id":9,"deletedAt":"2024-05-01T10:00:00Z"})", MessageDeletedEvent{9}},
      {R"({"event":"message.media.deleted","items":[{"messageId":1,"mediaUploadIds":[5,6]},{"messageId":0,)"
       R"("mediaUploadIds":[7]},{"messageId":"2","mediaUploadIds":[6,-1,8]},{"messageId":3,"mediaUploadIds":[0]}]})",
       MessageMediaDeletedEvent{{{1, {5, 6}}, {2, {6, 8}}}}},
      {R"({"event":"message.pinned","messageId":"3"})", MessagePinnedEvent{}},
      {R"({"event":"message.unpinned","messageId":3})", MessageUnpinnedEvent{}},
      {R"({"event":"reaction.updated","messageId":3,"reactions":[]})", ReactionUpdatedEvent{3, {}}},
      {R"({"event":"reaction.updated","messageId":3,"reactions":[{"emoji":"👍","count":-1},{"emoji":"🔥","count":"2",)"
       R"("reactors":[{"id":1,"firstName":"Ann","lastName":"Lee","username":5},{"id":2},"x"]},{"count":1},7]})",
       ReactionUpdatedEvent{3, {{2, u"🔥"_s, {ann}}}}},
      {R"({"event":"poll.vote","messageId":3,"options":[{"optionId":1,"count":2,"voters":[{"id":1,"firstName":"Ann",)"
       R"("lastName":"Lee"}]},{"optionId":2,"count":-1},{"count":3}],"totalVoters":"2","closed":"true"})",
       PollVoteEvent{3, {{1, 2, {ann}}}, 2, false}},
      {R"({"event":"poll.vote","messageId":3,"options":[],"closed":true})", PollVoteEvent{3, {}, 0, true}},
      {R"({"event":"post.comments.changed","messageId":3,"commentCount":-4,"recentCommenters":"x"})",
       PostCommentsChangedEvent{3, 0, {}}},
      {R"({"event":"question.answered","messageId":3,"questionId":8,"answersCount":"2"})",
       QuestionAnsweredEvent{3, u"ANSWERED"_s, 2}},
      {R"({"event":"question.answered","messageId":3,"status":"CLOSED","answersCount":-1})",
       QuestionAnsweredEvent{3, u"CLOSED"_s, 0}},
      {R"({"event":"chat.read","lastReadMessageId":"50"})", ReadReceiptEvent{-1, 50, std::nullopt}},
      {R"({"event":"chat.read","userId":8,"lastReadMessageId":50,"previousLastReadMessageId":40})",
       ReadReceiptEvent{8, 50, 40}},
      {R"({"lastReadMessageId":50,"userId":8,"id":1,"messageType":"TEXT"})",
       ReadReceiptEvent{8, 50, std::nullopt}},
      {R"({"event":"chat.typing","userId":"8","displayName":"  Bob "})", TypingEvent{8, u"Bob"_s}},
      {R"({"event":"chat.typing","userId":8})", TypingEvent{8, QString()}},
      {R"({"event":"chat.participant","chatId":1,"userId":2,"type":"participant_added"})",
       ChatParticipantEvent{}},
      {R"({"event":"chat.updated","chatId":1,"actorId":2})", ChatUpdatedEvent{}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(parse(c.json), std::optional<ChatRealtimeEvent>(c.expected)) << c.json;
}

TEST(ChatRealtimeEventTest, MediaDeletionListsEachIdOnceInFirstSeenOrder) {
  const MessageMediaDeletedEvent event{{{1, {5, 6}}, {2, {6, 8, 5}}}};
  EXPECT_EQ(event.mediaUploadIds(), (QList<qint64>{5, 6, 8}));
}

TEST(ChatRealtimeEventTest, CreatedMessageIsBuiltLeniently) {
  const ChatMessage m = incoming(R"({"event":"message.created","id":"42","chatId":"3","senderId":7,
      "senderName":"Me","senderAvatarUrl":5,"sentAt":"2024-05-01T10:00:00Z","type":"IMAGE","content":"Sunset",
      "attachments":[{"kind":"CHAT_IMAGE","mediaUploadId":"11","width":640.5,"deleted":"true",
                      "urls":{"original":"o","thumbnails":{"small":"s","xlarge":7}}},
                     {"mediaUploadId":12},
                     {"kind":"CHAT_FILE","urls":"nope","sizeBytes":"9","deleted":true}],
      "replyTo":{"messageId":"5","senderName":"Ann","sentAt":"bad"},
      "forwardedFrom":{"chatTitle":"News","senderName":1},
      "mentions":[{"id":1,"username":"ann","lastName":"Lee"},{"id":2,"firstName":"No handle"},"x"],
      "threadRootMessageId":"40","commentCount":"2","readCount":1.9,"discussionRootMessageId":"x"})");
  EXPECT_EQ(m.id, 42);
  EXPECT_EQ(m.localId, u"srv-42"_s);
  EXPECT_EQ(m.chatId, 3);
  EXPECT_TRUE(m.isMine);
  EXPECT_EQ(m.senderName, u"Me"_s);
  EXPECT_EQ(m.senderAvatarUrl, std::nullopt);
  EXPECT_EQ(m.sentAt, DateTime::utc(2024, 5, 1, 10));
  EXPECT_EQ(m.content, MessageContent(ImageContent{u"Sunset"_s}));
  EXPECT_EQ(m.status, MessageDeliveryStatus::sent);

  ChatAttachment image;
  image.kind = u"CHAT_IMAGE"_s;
  image.mediaUploadId = 11;
  image.width = 640;
  image.originalUrl = u"o"_s;
  image.small = u"s"_s;
  ChatAttachment file;
  file.kind = u"CHAT_FILE"_s;
  file.sizeBytes = 9;
  file.deleted = true;
  EXPECT_EQ(m.attachments, (QList<ChatAttachment>{image, file}));

  EXPECT_EQ(m.replyTo, (ReplyInfo{5, std::nullopt, u"Ann"_s, u"TEXT"_s, std::nullopt, std::nullopt}));
  EXPECT_EQ(m.forwardedFrom, (ForwardedFromInfo{std::nullopt, u"News"_s}));
  EXPECT_EQ(m.mentions, (QList<ChatUserPreview>{{1, QString(), u"Lee"_s, u"ann"_s, std::nullopt}}));
  EXPECT_EQ(m.threadRootMessageId, 40);
  EXPECT_EQ(m.commentCount, 2);
  EXPECT_EQ(m.readCount, 1);
  EXPECT_EQ(m.discussionRootMessageId, std::nullopt);
  EXPECT_TRUE(m.reactions.isEmpty());
  EXPECT_EQ(m.recentCommenters, std::nullopt);
  EXPECT_EQ(m.editedAt, std::nullopt);
}

TEST(ChatRealtimeEventTest, MessageTypeTimeAndSnapshotsFallBackAsTheyMay) {
  struct Case {
    const char* json;
    MessageContent content;
    DateTime sentAt;
    bool isMine;
  };
  const Case cases[] = {
      {R"({"event":"message.created","id":1,"messageType":"IMAGE","content":"c","senderId":8})",
       ImageContent{u"c"_s}, kNow, false},
      {R"({"event":"message.created","id":1,"type":5,"messageType":"ALBUM","sentAt":"2024-05-01T10:00:00Z"})",
       AlbumContent{}, DateTime::utc(2024, 5, 1, 10), false},
      {R"({"event":"message.created","id":1,"sentAt":"not a time","content":null})", UnsupportedContent{},
       kNow, false},
      {R"({"id":1,"messageType":"TEXT","content":"legacy","senderId":"7"})", TextContent{u"legacy"_s}, kNow,
       true},
      {R"({"event":"message.created","id":1,"type":"CONTACT_SHARED","sharedContact":{"userId":"5","firstName":"Ann",)"
       R"("lastNameInitial":"B","username":3},"body":{"userId":9}})",
       ContactSharedContent{5, u"Ann"_s, u"B"_s, std::nullopt, std::nullopt}, kNow, false},
      {R"({"event":"message.created","id":1,"type":"CONTACT_SHARED","sharedContact":{"userId":5},"body":{"userId":9}})",
       ContactSharedContent{9, {}, {}, {}, {}}, kNow, false},
      {R"({"event":"message.created","id":1,"type":"QUESTION","content":"Why?","question":{"questionId":3,)"
       R"("answersCount":-2,"author":{"id":4,"firstName":"Ann","lastName":2}}})",
       QuestionContent{u"Why?"_s, 3, u"OPEN"_s, 0, QuestionAuthorSnapshot{u"Ann"_s, {}, {}}}, kNow, false},
      {R"({"event":"message.created","id":1,"type":"QUESTION","question":{"questionId":3,"status":"ANSWERED",)"
       R"("answersCount":"4","author":{"firstName":"No id"}},"body":{"questionId":8}})",
       QuestionContent{{}, 3, u"ANSWERED"_s, 4, std::nullopt}, kNow, false},
      {R"({"event":"message.created","id":1,"type":"VOICE","body":{"durationMs":"900","waveform":[1,"2",70000]}})",
       VoiceContent{900, {1, 2, 32767}}, kNow, false},
      {R"({"event":"message.created","id":1,"type":"VOICE","body":[1]})", VoiceContent{}, kNow, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const ChatMessage m = incoming(c.json);
    EXPECT_EQ(m.content, c.content);
    EXPECT_EQ(m.sentAt, c.sentAt);
    EXPECT_EQ(m.isMine, c.isMine);
  }
}

}  // namespace
}  // namespace halvoren
