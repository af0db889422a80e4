#include "app/core/notifications/push_route.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

TEST(PushRouteTest, PayloadOpensOnlyAllowedRoutesOrTheChat) {
  struct Case {
    std::optional<QString> payload;
    std::optional<QString> expected;
  };
  const std::vector<Case> cases = {
      {uR"({"chatId":"17","route":"/tasks"})"_s, u"/tasks"_s},
      {uR"({"chatId":17,"route":"/admin"})"_s, u"/chat/17"_s},
      {uR"({"route":"  /announcements  "})"_s, u"/announcements"_s},
      {uR"({"route":"/c/My-Church/covenant"})"_s, std::nullopt},
      {uR"({"route":"/c/grace/covenant"})"_s, u"/c/grace/covenant"_s},
      {uR"({"route":"/c/grace-/covenant"})"_s, std::nullopt},
      {uR"({"route":"/chat/1/../../settings"})"_s, std::nullopt},
      {uR"({"chatId":"x17","route":42})"_s, std::nullopt},
      {uR"({"chatId":17.5})"_s, std::nullopt},
      {uR"({"chatId":18446744073709551615})"_s, std::nullopt},
      {uR"({"chatId":5,"route":"/events/3/sessions/4"})"_s, u"/events/3/sessions/4"_s},
      {u"not json"_s, std::nullopt},
      {uR"([17])"_s, std::nullopt},
      {u""_s, std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(routeFromNotificationPayload(c.payload), c.expected)
        << c.payload.value_or(u"<none>"_s).toStdString();
  }
}

TEST(PushRouteTest, SanitizeTakesOnlyTexts) {
  EXPECT_EQ(sanitizePushRoute(foundation::Json(42)), std::nullopt);
  EXPECT_EQ(sanitizePushRoute(foundation::Json("/tasks/12")), std::optional<QString>(u"/tasks/12"_s));
  EXPECT_EQ(sanitizePushRoute(u"/tasks/١٢"_s), std::nullopt);  // Arabic-Indic digits are not an id
  EXPECT_EQ(sanitizePushRoute(u"   "_s), std::nullopt);
}

TEST(PushRouteTest, NotificationIdIsTheLow31BitsOfTheMessageId) {
  EXPECT_EQ(notificationIdFor(9, u"e"_s), 9);
  EXPECT_EQ(notificationIdFor((qint64(1) << 31) + 5, u"e"_s), 5);
  EXPECT_EQ(notificationIdFor((qint64(3) << 31) + 5, u"e"_s), notificationIdFor(5, u"other"_s));

  const int fromEvent = notificationIdFor(std::nullopt, u"chat-activity:3:null"_s);
  EXPECT_GE(fromEvent, 0);
  EXPECT_EQ(fromEvent, notificationIdFor(std::nullopt, u"chat-activity:3:null"_s));
  EXPECT_EQ(chatNotificationGroupKey(3), u"chat:3"_s);
}

}  // namespace
}  // namespace halvoren
