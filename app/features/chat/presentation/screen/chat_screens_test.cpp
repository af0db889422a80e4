#include "app/features/chat/presentation/screen/chat_screens.h"
#include "app/features/chat/presentation/open/open_chat_thread.h"

#include "app/core/navigation/route_table/app_route_table.h"
#include "app/core/navigation/screens/app_screen_registry.h"

#include "foundation/router/route_resolver.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

TEST(ChatScreensTest, TheChatRowOpensWithArgumentsOrANumericIdAndElseGoesHome) {
  auto registry = std::make_shared<AppScreenRegistry>();
  registerChatScreens(*registry);
  EXPECT_TRUE(registry->hasScreen(u"/chat/:chatId"_s));
  foundation::ProviderContainer container;
  const std::vector<foundation::Route> table = appRouteTable(container, registry);
  const ChatArgs args{.chatId = 12, .title = u"Youth"_s};
  struct Case {
    QString location;
    std::any extra;
    QString finalLocation;
  };
  const std::vector<Case> cases = {
      {u"/chat/abc"_s, {}, u"/home"_s},
      {u"/chat/12"_s, {}, u"/chat/12"_s},
      {u"/chat/abc"_s, std::any(std::make_shared<const ChatArgs>(args)), u"/chat/abc"_s},
      {u"/chat/abc"_s, std::any(args), u"/chat/abc"_s},
      {u"/chat/abc"_s, std::any(u"12"_s), u"/home"_s},
  };
  for (const Case& c : cases) {
    const auto resolved = foundation::resolveRoute(table, {}, c.location, c.extra);
    EXPECT_EQ(resolved.location, c.finalLocation) << c.location.toStdString();
  }
}

TEST(ChatScreensTest, ArgumentsComeFromEitherFormOfTheExtra) {
  const ChatArgs args{.chatId = 3, .isSaved = true};
  EXPECT_EQ(chatArgsOfExtra(std::any(std::make_shared<const ChatArgs>(args))), args);
  EXPECT_EQ(chatArgsOfExtra(std::any(args)), args);
  EXPECT_EQ(chatArgsOfExtra(std::any(std::shared_ptr<const ChatArgs>())), std::nullopt);
  EXPECT_EQ(chatArgsOfExtra(std::any(u"3"_s)), std::nullopt);
  EXPECT_EQ(chatArgsOfExtra({}), std::nullopt);
}

}  // namespace
}  // namespace halvoren
