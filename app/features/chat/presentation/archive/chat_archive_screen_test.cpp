#include "app/features/chat/presentation/archive/chat_archive_screen.h"

#include "app/core/navigation/app_router.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/tap_target.h"
#include "app/features/chat/data/chat_draft_providers.h"
#include "app/features/chat/presentation/archive/archive_sources.h"
#include "app/features/chat/presentation/open/chat_scope_sources.h"
#include "app/features/chat/presentation/open/open_chat_thread.h"

#include "foundation/di/provider_container.h"
#include "foundation/reactive/stream.h"
#include "foundation/router/router.h"
#include "foundation/testing/run_async.h"

#include <QtWidgets/QStackedWidget>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

class ChatArchiveScreenTest : public ::testing::Test {
 protected:
  ChatArchiveScreenTest() {
    setApplicationTheme(HalvorenTheme::light());
    std::vector<foundation::Route> routes;
    for (const auto& p : {u"/home"_s, u"/chats/archive"_s, u"/chat/:chatId"_s}) {
      routes.push_back(
          foundation::Route::screen(p, [](const foundation::RouteState&) { return new QWidget; }));
    }
    router = std::make_shared<foundation::Router>(foundation::Router::Options{
        .routes = std::move(routes), .globalRedirect = {}, .initialLocation = u"/home"_s});
    window.resize(700, 800);
  }
  ~ChatArchiveScreenTest() override {
    while (router->canPop()) router->pop();
    foundation::testing::settleUi();
    delete screen;
    foundation::testing::settleUi();
    container.reset();
    clearApplicationTheme();
  }
  void open(foundation::AsyncValue<QList<ChatListItem>> rows, bool scoped) {
    container = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        appRouterProvider.overrideWithValue(router),
        archivedChatsViewProvider.overrideWithValue(std::move(rows)),
        chatsScopeFilterAvailableProvider.overrideWithValue(scoped),
        chatsScopeProvider.overrideWithValue(scoped ? ListScope::activeWorkspace : ListScope::all),
        chatsScopeChoiceProvider.overrideWithValue(ChatsScopeChoice([this](ListScope scope) {
          chosen << scope;
          return noop();
        })),
        chatDraftsProvider.overrideWith([](foundation::Ref&) {
          auto stream = foundation::StreamController<QHash<qint64, QString>>::single();
          stream.add({});
          return stream.stream();
        }),
    });
    screen = new ChatArchiveScreen(*container, &window);
    screen->resize(window.size());
    window.show();
    foundation::testing::settleUi();
  }
  static QCoro::Task<> noop() { co_return; }

  std::shared_ptr<foundation::Router> router;
  std::unique_ptr<foundation::ProviderContainer> container;
  QWidget window;
  ChatArchiveScreen* screen = nullptr;
  QList<ListScope> chosen;
};

// The chats tab gives a saved, service or broadcast row its kind; the archive now does the same instead of
// passing only the notices flag.
TEST_F(ChatArchiveScreenTest, AnArchivedRowOpensWithTheSameFlagsAsInTheChatsTab) {
  ChatListItem service;
  service.id = 2;
  service.editAbout().serviceChat = true;
  service.unreadCount = 4;
  ChatListItem broadcast;
  broadcast.id = 3;
  broadcast.editAbout().platformBroadcast = true;
  ChatListItem saved;
  saved.id = 5;
  saved.editAbout().savedSelf = true;
  open(foundation::AsyncValue<QList<ChatListItem>>::data({service, broadcast, saved}), false);
  struct Case {
    ChatListItem row;
    ChatArgs args;
  };
  for (const Case& tc : {Case{service, {.chatId = 2, .isService = true, .unreadCount = 4}},
                         Case{broadcast, {.chatId = 3, .isPlatformBroadcast = true}},
                         Case{saved, {.chatId = 5, .isSaved = true}}}) {
    SCOPED_TRACE(tc.row.id);
    screen->openRow(tc.row);
    foundation::testing::settleUi();
    EXPECT_EQ(router->location(), u"/chat/"_s + QString::number(tc.row.id));
    EXPECT_EQ(chatArgsOfExtra(router->pages().constLast().state.extra), tc.args);
    router->pop();
    foundation::testing::settleUi();
  }
}

TEST_F(ChatArchiveScreenTest, AnEmptyArchiveOffersAllChatsOnlyInAScopedList) {
  for (bool scoped : {false, true}) {
    SCOPED_TRACE(scoped);
    delete screen;
    open(foundation::AsyncValue<QList<ChatListItem>>::data({}), scoped);
    EXPECT_EQ(screen->body()->currentWidget()->objectName(), u"chats-archive-empty"_s);
    auto* showAll = window.findChild<TapTarget*>(u"archive-scope-show-all"_s);
    ASSERT_NE(showAll, nullptr);
    EXPECT_EQ(showAll->isVisibleTo(screen), scoped);
    if (scoped) {
      showAll->tap();
      foundation::testing::settleUi();
      EXPECT_EQ(chosen, QList<ListScope>{ListScope::all});
    }
  }
}

}  // namespace
}  // namespace halvoren
