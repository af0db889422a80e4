#include "app/core/navigation/home_intents.h"

#include "app/core/navigation/active_route.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

struct TestChatArgs {
  qint64 chatId = 0;
  bool isChannel = false;
  bool operator==(const TestChatArgs&) const = default;
};
struct TestContact {
  QString name;
  bool operator==(const TestContact&) const = default;
};

TEST(HomeIntentsTest, ChatIntentKeepsMatchingArgumentsOnly) {
  EXPECT_EQ(homeChatIntent<TestChatArgs>(u"/home?chat=abc"_s, {}), std::nullopt);
  EXPECT_EQ(homeChatIntent<TestChatArgs>(u"/home"_s, {}), std::nullopt);
  EXPECT_EQ(homeChatIntent<TestChatArgs>(u"/home?chat=5"_s, std::any(TestChatArgs{5, true})),
            (TestChatArgs{5, true}));
  EXPECT_EQ(homeChatIntent<TestChatArgs>(u"/home?chat=5"_s, std::any(TestChatArgs{6, true})),
            (TestChatArgs{5, false}));
  EXPECT_EQ(homeChatIntent<TestChatArgs>(u"/home?chat=5"_s, std::any(u"x"_s)), (TestChatArgs{5, false}));
}

TEST(HomeIntentsTest, DraftModuleAndTabDecodeIndependently) {
  const std::any contact = TestContact{u"Ann"_s};
  EXPECT_EQ(homeChatDraftIntent<TestContact>(u"/home?chatDraft"_s, contact), TestContact{u"Ann"_s});
  EXPECT_EQ(homeChatDraftIntent<TestContact>(u"/home?chatDraft=1"_s, {}), std::nullopt);
  EXPECT_EQ(homeChatDraftIntent<TestContact>(u"/home"_s, contact), std::nullopt);
  EXPECT_EQ(homeModuleIntent(u"/home?module=Tasks"_s), std::nullopt);
  EXPECT_EQ(homeModuleIntent(u"/home?chat=5&module=tasks"_s), u"tasks"_s);
  EXPECT_EQ(homeChatIntentId(u"/home?chat=5&module=tasks"_s), 5);
  EXPECT_EQ(homeSongsTabIntent(u"/home?module=worship&songsTab=sets"_s), u"sets"_s);
  EXPECT_EQ(homeSongsTabIntent(u"/home?songsTab=lyrics"_s), std::nullopt);
  EXPECT_EQ(homeModuleNames().size(), 16);
}

TEST(HomeIntentsTest, ChatPagesBecomeHomeIntentsOnlyOnTwoPanes) {
  const QSizeF wide(1200, 800), narrow(800, 800), phone(1200, 599);
  EXPECT_EQ(layoutAwareChatDestination(wide, u"/chat/12"_s), u"/home?chat=12"_s);
  EXPECT_EQ(layoutAwareChatDestination(wide, u"/chat/12?x=1"_s), u"/home?chat=12"_s);
  EXPECT_EQ(layoutAwareChatDestination(wide, u"/chat/12/media"_s), u"/chat/12/media"_s);
  EXPECT_EQ(layoutAwareChatDestination(wide, u"/chat/draft"_s), u"/chat/draft"_s);
  EXPECT_EQ(layoutAwareChatDestination(narrow, u"/chat/12"_s), u"/chat/12"_s);
  EXPECT_EQ(layoutAwareChatDestination(phone, u"/chat/12"_s), u"/chat/12"_s);
}

TEST(HomeIntentsTest, ActiveChatIdOnlyForAFullChatPage) {
  EXPECT_EQ(parseActiveChatId(u"/chat/42"_s), 42);
  EXPECT_EQ(parseActiveChatId(u"/chat/42?x=1"_s), 42);
  for (const auto& none :
       {u"/chat/42/info"_s, u"/chat/"_s, u"/chat/abc"_s, u"/home?chat=42"_s, u"/chats/4"_s}) {
    EXPECT_EQ(parseActiveChatId(none), std::nullopt) << none.toStdString();
  }
}

}  // namespace
}  // namespace halvoren
