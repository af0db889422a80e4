// The information screens of a group chat or channel, their lists and sheets over the real management
// controllers, the fake transport and the fake clock, in a 700 px window (one pane) with a router that knows
// "/home", "/chat/:chatId", its subscribers and its add-participants page. The chats list is empty unless a
// test gives rows.
//
//   routes[u"GET /api/v1/chats/1"_s] = [](auto&) { return ok(envelope(chatObject(1, "GROUP"))); };
//   auto* screen = show(new GroupInfoScreen(screenContainer(), 1, &window));
//   EXPECT_EQ(shownToast(), u"Something went wrong. Please try again."_s);
//
// Tests only. UI thread.
#pragma once

#include "app/core/navigation/app_router.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/features/chat/application/manage/manage_test_support.h"
#include "app/features/chat/domain/chat_rows.h"
#include "app/features/chat/presentation/folder_views/chat_list_view_sources.h"

#include "foundation/router/router.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QWidget>

namespace halvoren::testing {

class ChatInfoScreenTestBase : public ManageTestBase {
 protected:
  void SetUp() override {
    ManageTestBase::SetUp();
    setApplicationTheme(HalvorenTheme::light());
    window.resize(700, 800);
    std::vector<foundation::Route> pages;
    for (const auto& p :
         {QStringLiteral("/home"), QStringLiteral("/chat/:chatId"),
          QStringLiteral("/chat/:chatId/subscribers"), QStringLiteral("/chat/:chatId/info/add")}) {
      pages.push_back(
          foundation::Route::screen(p, [](const foundation::RouteState&) { return new QWidget; }));
    }
    router = std::make_shared<foundation::Router>(foundation::Router::Options{
        .routes = std::move(pages), .globalRedirect = {}, .initialLocation = QStringLiteral("/home")});
  }
  void TearDown() override {
    // What a test pushed is popped, so that the pushes awaiting their pop end.
    while (router->canPop()) router->pop();
    qDeleteAll(window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    uiSettle();
    ManageTestBase::TearDown();
    clearApplicationTheme();
  }

  // The container of the screens: the management overrides, the router and the chats list.
  foundation::ProviderContainer& screenContainer() {
    if (!container) {
      auto list = overrides();
      list.push_back(appRouterProvider.overrideWithValue(router));
      list.push_back(
          chatListViewRowsProvider.overrideWithValue(foundation::AsyncValue<ChatRows>::data(chatRows)));
      container = std::make_unique<foundation::ProviderContainer>(std::move(list));
    }
    return *container;
  }
  // Drops the screens and the container, so that the next screenContainer() starts afresh.
  void restart() {
    qDeleteAll(window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    uiSettle();
    watches.clear();
    container.reset();
  }
  template <typename W>
  W* show(W* screen) {
    screen->resize(window.size());
    window.show();
    uiSettle();
    return screen;
  }
  void uiSettle() { settle(); }
  template <typename W = QWidget>
  W* find(const QString& key) {
    uiSettle();
    return window.findChild<W*>(key);
  }
  QString shownToast() {
    uiSettle();
    for (auto* toast : window.findChildren<AppToast*>()) {
      if (toast->isVisibleTo(&window)) return toast->message();
    }
    return {};
  }
  static foundation::Json memberWith(qint64 id, const char* name, const char* role,
                                     QStringList capabilities) {
    foundation::Json m = member(id, name, role);
    m["effectiveCapabilities"] = foundation::Json::array();
    for (const QString& c : capabilities) m["effectiveCapabilities"].push_back(c.toStdString());
    return m;
  }
  void roster(foundation::Json members) {
    routes[QStringLiteral("GET /api/v1/chats/1/participants")] = [members](auto&) {
      return ok(envelope(members));
    };
  }

  QWidget window;
  std::shared_ptr<foundation::Router> router;
  ChatRows chatRows;
};

}  // namespace halvoren::testing
