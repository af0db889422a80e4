#include "app/features/chat/presentation/open/open_chat_thread.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/panes/pane_navigator_controller.h"
#include "app/core/navigation/panes/pane_navigator_host.h"
#include "app/core/navigation/panes/pane_navigator_scope.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/features/chat/application/list_views/chat_list_lookups.h"
#include "app/features/chat/presentation/open/chat_args_for_row.h"
#include "app/features/chat/presentation/open/chat_screen_builder.h"
#include "app/features/chat/presentation/open/open_personal_chat.h"
#include "app/features/chat/presentation/open/pane_chat_thread_page.h"

#include "foundation/di/provider_container.h"
#include "foundation/router/router.h"
#include "foundation/testing/run_async.h"

#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

class OpenChatThreadTest : public ::testing::Test {
 protected:
  OpenChatThreadTest() {
    setApplicationTheme(HalvorenTheme::light());
    std::vector<foundation::Route> routes;
    for (const auto& p : {u"/home"_s, u"/chat/draft"_s, u"/chat/:chatId"_s}) {
      routes.push_back(
          foundation::Route::screen(p, [](const foundation::RouteState&) { return new QWidget; }));
    }
    router = std::make_shared<foundation::Router>(foundation::Router::Options{
        .routes = std::move(routes), .globalRedirect = {}, .initialLocation = u"/home"_s});
    container = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        appRouterProvider.overrideWithValue(router),
        chatListLoadedRowsProvider.overrideWith(
            [this](foundation::Ref&) { return ChatListLoadedRows([this] { return loadedRows; }); }),
        chatScreenBuilderProvider.overrideWith([this](foundation::Ref&) {
          return ChatScreenBuilder([this](foundation::ProviderContainer&, const ChatArgs& args,
                                          std::function<void()> onBack, QWidget* parent) -> QWidget* {
            threadBacks.push_back(std::move(onBack));
            builtArgs.push_back(args);
            return new QWidget(parent);
          });
        }),
    });
  }
  ~OpenChatThreadTest() override {
    while (router->canPop()) router->pop();
    delete window;
    foundation::testing::settleUi();
    pane->dispose();
    delete pane;
    container.reset();
    clearApplicationTheme();
  }

  // A window of the given width with a pane navigator around `inside`.
  QWidget* place(int width, bool inPane) {
    window = new QWidget;
    window->resize(width, 800);
    QWidget* inside = new QWidget;
    if (inPane) {
      host = new PaneNavigatorHost(pane, new QWidget, {}, false, window);
      new PaneNavigatorScope(pane, inside, window);
    } else {
      inside->setParent(window);
    }
    window->show();
    foundation::testing::settleUi();
    return inside;
  }
  std::optional<ChatArgs> topArgs() const { return chatArgsOfExtra(router->pages().constLast().state.extra); }

  std::shared_ptr<foundation::Router> router;
  std::unique_ptr<foundation::ProviderContainer> container;
  PaneNavigatorController* pane = new PaneNavigatorController;
  PaneNavigatorHost* host = nullptr;
  QWidget* window = nullptr;
  std::optional<ChatRows> loadedRows;
  std::vector<std::function<void()>> threadBacks;
  std::vector<ChatArgs> builtArgs;
};

TEST_F(OpenChatThreadTest, TheLayoutChoosesBetweenTheChatsPaneAndTheChatRoute) {
  struct Case {
    const char* name;
    int width;
    bool inPane;
    bool asDrillDown;
    ChatOpenMode mode;
    QString location;
    int routerPages;
    int panePages;
  };
  const std::vector<Case> cases = {
      {"wide: the chats pane of home", 1280, false, false, ChatOpenMode::push, u"/home?chat=5"_s, 1, 1},
      {"wide, mode ignored", 1280, true, false, ChatOpenMode::replace, u"/home?chat=5"_s, 1, 1},
      {"wide drill-down inside a pane", 1280, true, true, ChatOpenMode::push, u"/home"_s, 1, 2},
      {"wide drill-down without a pane", 1280, false, true, ChatOpenMode::push, u"/home?chat=5"_s, 1, 1},
      {"narrow push", 700, false, false, ChatOpenMode::push, u"/chat/5"_s, 2, 1},
      {"narrow drill-down still pushes", 700, true, true, ChatOpenMode::push, u"/chat/5"_s, 2, 1},
      {"narrow replace", 700, false, false, ChatOpenMode::replace, u"/chat/5"_s, 1, 1},
      {"narrow go", 700, false, false, ChatOpenMode::go, u"/chat/5"_s, 1, 1},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    router->go(u"/home"_s);
    delete window;
    host = nullptr;
    QWidget* context = place(tc.width, tc.inPane);
    const ChatArgs args{.chatId = 5, .title = u"Choir"_s, .unreadCount = 2};
    auto opened = openChatThread(container.get(), context, args, tc.mode, tc.asDrillDown);
    foundation::testing::settleUi();
    EXPECT_EQ(router->location(), tc.location);
    EXPECT_EQ(router->pages().size(), tc.routerPages);
    EXPECT_EQ(host ? host->pageCount() : 1, tc.panePages);
    if (tc.panePages == 2) {
      auto* page = qobject_cast<PaneChatThreadPage*>(host->topPage());
      ASSERT_NE(page, nullptr);
      EXPECT_EQ(page->args(), args);
      EXPECT_FALSE(opened.isReady()) << "waits for the thread page";
      threadBacks.back()();  // the thread's own back pops the pane
      foundation::testing::settleUi();
      EXPECT_EQ(host->pageCount(), 1);
      EXPECT_TRUE(opened.isReady());
    } else {
      EXPECT_EQ(topArgs(), args) << "the arguments travel as the route's extra";
    }
    if (tc.mode == ChatOpenMode::push && tc.routerPages == 2) {
      EXPECT_FALSE(opened.isReady()) << "a push completes when the chat is popped";
      router->pop();
      foundation::testing::settleUi();
      EXPECT_TRUE(opened.isReady());
    }
  }
}

TEST_F(OpenChatThreadTest, APersonalChatOpensTheListedChatOrTheDraft) {
  ChatListItem group;
  group.id = 3;
  group.editAbout().isGroup = true;
  group.editAbout().type = ChatType::GROUP;
  group.editAbout().peerUserId = 40;
  ChatListItem personal;
  personal.id = 4;
  personal.editAbout().peerUserId = 40;
  personal.unreadCount = 6;
  Contact ann{.id = 1, .userId = 40, .firstName = u"Ann"_s};
  struct Case {
    const char* name;
    int width;
    std::optional<ChatRows> rows;
    QString location;
  };
  const std::vector<Case> cases = {
      {"listed, narrow", 700, ChatRows{group, personal}, u"/chat/4"_s},
      {"listed, wide", 1280, ChatRows{group, personal}, u"/home?chat=4"_s},
      {"only a group with the person", 700, ChatRows{group}, u"/chat/draft"_s},
      {"list still loading, narrow", 700, std::nullopt, u"/chat/draft"_s},
      {"list still loading, wide", 1280, std::nullopt, u"/home?chatDraft=1"_s},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    router->go(u"/home"_s);
    delete window;
    loadedRows = tc.rows;
    QWidget* context = place(tc.width, false);
    auto opened = openPersonalChat(container.get(), context, ann);
    foundation::testing::settleUi();
    EXPECT_EQ(router->location(), tc.location);
    const std::any& extra = router->pages().constLast().state.extra;
    if (tc.location.contains(u"raft"_s)) {
      EXPECT_EQ(contactOfExtra(extra), ann);
    } else {
      EXPECT_EQ(topArgs(), (ChatArgs{.chatId = 4, .peer = ann, .unreadCount = 6}));
    }
  }
}

TEST(ChatArgsForRowTest, EachKindOfRowOpensWithItsOwnArguments) {
  const auto row = [](qint64 id) {
    ChatListItem r;
    r.id = id;
    r.unreadCount = 3;
    r.editAbout().title = u"Title"_s;
    r.editAbout().avatarUrl = u"https://cdn/a.png"_s;
    r.editAbout().avatarSeed = 77;
    return r;
  };
  ChatListItem saved = row(1);
  saved.editAbout().savedSelf = true;
  ChatListItem service = row(2);
  service.editAbout().serviceChat = true;
  ChatListItem broadcast = row(3);
  broadcast.editAbout().platformBroadcast = true;
  ChatListItem notices = row(4);
  notices.editAbout().workspaceNotice = true;
  notices.editAbout().isGroup = true;
  ChatListItem channel = row(5);
  channel.editAbout().isGroup = true;
  channel.editAbout().type = ChatType::CHANNEL;
  ChatListItem personal = row(6);
  personal.editAbout().peerUserId = 60;
  struct Case {
    const char* name;
    ChatListItem row;
    ChatArgs args;
  };
  const std::vector<Case> cases = {
      {"saved messages", saved, {.chatId = 1, .isSaved = true, .unreadCount = 3}},
      {"service chat", service, {.chatId = 2, .isService = true, .unreadCount = 3}},
      {"platform broadcast", broadcast, {.chatId = 3, .isPlatformBroadcast = true, .unreadCount = 3}},
      {"notices before group", notices, {.chatId = 4, .isWorkspaceNotice = true, .unreadCount = 3}},
      {"channel",
       channel,
       {.chatId = 5,
        .title = u"Title"_s,
        .avatarUrl = u"https://cdn/a.png"_s,
        .avatarSeedId = 77,
        .isChannel = true,
        .unreadCount = 3}},
      {"personal", personal, {.chatId = 6, .unreadCount = 3}},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    EXPECT_EQ(chatArgsForRow(tc.row), tc.args);
  }
}

}  // namespace
}  // namespace halvoren
