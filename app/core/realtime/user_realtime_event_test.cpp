#include "app/core/realtime/user_realtime_event.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

std::optional<UserRealtimeEvent> parse(const char* json) { return parseUserRealtimeEvent(QByteArray(json)); }

template <typename E>
E as(const std::optional<UserRealtimeEvent>& event) {
  EXPECT_TRUE(event.has_value());
  EXPECT_TRUE(event && std::holds_alternative<E>(*event));
  return event && std::holds_alternative<E>(*event) ? std::get<E>(*event) : E{};
}

TEST(UserRealtimeEventTest, ChatIdIsReadLeniently) {
  struct Case {
    const char* json;
    std::optional<qint64> chatId;
  };
  const std::vector<Case> cases = {
      {R"({"event":"chat.removed","chatId":42})", 42},
      {R"({"event":"chat.removed","chatId":"42"})", 42},
      {R"({"event":"chat.removed","chatId":42.0})", 42},
      {R"({"event":"chat.removed","chatId":-42.9})", -42},
      {R"({"event":"chat.removed","chatId":"x"})", std::nullopt},
      {R"({"event":"chat.removed","chatId":true})", std::nullopt},
      {R"({"event":"chat.removed","chatId":1e300})", std::nullopt},
      {R"({"event":"chat.removed","chatId":18446744073709551615})", std::nullopt},
      {R"({"event":"chat.removed","chatId":-9223372036854775808})", std::numeric_limits<qint64>::min()},
      {R"({"event":"chat.removed"})", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto event = parse(c.json);
    ASSERT_EQ(event.has_value(), c.chatId.has_value()) << c.json;
    if (c.chatId) {
      EXPECT_EQ(std::get<ChatRemovedEvent>(*event).chatId, *c.chatId) << c.json;
    }
  }
}

TEST(UserRealtimeEventTest, ChatActivityDefaultsAndMedia) {
  const auto activity =
      as<ChatActivityEvent>(parse(R"({"event":"chat.activity","chatId":"7","senderName":"   ",
      "lastMessageId":"100","kind":" text ",
      "media":[{"mediaUploadId":"17","kind":"IMAGE","thumbnailsReady":"true"},{"mediaUploadId":18},
               "junk",{"mediaUploadId":19,"kind":"VIDEO","sizeBytes":2048.7,"thumbnailsReady":true}]})"));
  EXPECT_EQ(activity.chatId, 7);
  EXPECT_EQ(activity.unreadCount, 0);
  EXPECT_EQ(activity.preview, QString());
  EXPECT_EQ(activity.senderName, std::nullopt) << "a name of blanks counts as absent";
  EXPECT_EQ(activity.kind, u"text"_s);
  EXPECT_EQ(activity.lastMessageId, 100);
  const QList<ChatActivityMedia> expected = {{17, u"IMAGE"_s, std::nullopt, false},
                                             {19, u"VIDEO"_s, 2048, true}};
  EXPECT_EQ(activity.media, expected);

  const auto noList =
      as<ChatActivityEvent>(parse(R"({"event":"chat.activity","chatId":1,"media":{},"preview":" hi "})"));
  EXPECT_TRUE(noList.media.isEmpty());
  EXPECT_EQ(noList.preview, u" hi "_s) << "the preview is kept as sent";
}

TEST(UserRealtimeEventTest, EveryKindWithItsRequiredFields) {
  EXPECT_EQ(as<ChatCreatedEvent>(parse(R"({"event":"chat.created","chatId":3,"type":"GROUP"})")).chatId, 3);
  EXPECT_EQ(
      as<ChatParticipantSelfEvent>(parse(R"({"event":"chat.participant.self","chatId":3,"action":"added"})"))
          .action,
      u"added"_s);
  const auto otp =
      as<AuthOtpEvent>(parse(R"({"event":"auth.otp","code":" 123456 ","eventId":"e1","expiresIn":300})"));
  EXPECT_EQ(otp.code, u"123456"_s);
  EXPECT_EQ(otp.eventId, u"e1"_s);
  EXPECT_FALSE(parse(R"({"event":"auth.otp","code":"123456"})")) << "no eventId, no event";
  const auto profile = as<UserProfileChangedEvent>(
      parse(R"({"event":"user.profile.changed","userId":"8","firstName":"Ann"})"));
  EXPECT_EQ(profile.userId, 8);
  EXPECT_EQ(profile.firstName, u"Ann"_s);
  EXPECT_EQ(profile.lastName, std::nullopt);
  EXPECT_TRUE(parse(R"({"event":"group.survey_available","groupId":1,"meetingId":2})"));
  EXPECT_FALSE(parse(R"({"event":"group.survey_available","groupId":1})"));
  EXPECT_EQ(as<UserPinsChangedEvent>(parse(R"({"event":"message.unpinned","chatId":5})")).chatId, 5);
}

TEST(UserRealtimeEventTest, MalformedPayloadsGiveNothing) {
  EXPECT_FALSE(parse(R"([{"event":"chat.removed","chatId":1}])"));
  EXPECT_FALSE(
      parseUserRealtimeEvent(QByteArray("{\"event\":\"chat.removed\",\"chatId\":1,\"x\":\"\xff\"}")));
  EXPECT_FALSE(parse("not json"));
  EXPECT_FALSE(parse(R"({"event":7,"chatId":1})"));
  EXPECT_FALSE(parse(R"({"event":"task.sync"})")) << "recognised by its own listener, not by this parser";
}

}  // namespace
}  // namespace halvoren
