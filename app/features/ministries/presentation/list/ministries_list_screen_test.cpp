// ctest-label: realtime (the local database answers from its own thread)
// The ministries list screen over a scripted server: the tree with its sections and indentation, the search,
// the directory's inline error by reason with its retry, the empty states, and the pin actions of the swipe
// row and the right-click sheet reaching the server (with the toast and the rollback of a refusal).
#include "app/features/ministries/presentation/list/ministries_list_screen.h"

#include "app/core/session/session_test_support.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/core/ui/glass/glass_icon_button.h"
#include "app/core/ui/inputs/list_search_controller.h"
#include "app/core/ui/list/list_swipe.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/core/ui/menus/glass_action_menu.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/core/ui/testing/row_menu_keys_testing.h"
#include "app/features/ministries/application/ministries_list_controller.h"
#include "app/features/ministries/application/ministry_providers.h"
#include "app/features/ministries/presentation/list/ministry_list_rows.h"

#include <gtest/gtest.h>

#include <QtGui/QAccessible>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

Json ministryJson(qint64 id, const char* name, std::optional<qint64> parent, const char* role,
                  bool pinned = false) {
  Json m = {{"id", id},
            {"workspaceId", 12},
            {"name", name},
            {"attendanceEnabled", false},
            {"isCrossChurch", false},
            {"createdAt", "2025-01-01T10:00:00Z"},
            {"leaderUserIds", Json::array()},
            {"responsibleUserIds", Json::array()},
            {"viewerRole", role},
            {"isPinned", pinned},
            {"memberCount", 3}};
  if (parent) m["parentId"] = *parent;
  return m;
}

Json cardJson(qint64 id, const char* name, bool member = false) {
  return {{"id", id},
          {"name", name},
          {"leaders", Json::array()},
          {"viewerIsMember", member},
          {"viewerIsLeader", false}};
}

FakeReply page(Json items) {
  return FakeReply::json(200, {{"success", true},
                               {"data", std::move(items)},
                               {"error", nullptr},
                               {"meta", {{"requestId", "rq"}}},
                               {"pagination", {{"hasMore", false}}}});
}

class MinistriesListScreenTest : public testing::SessionFixture {
 protected:
  void SetUp() override {
    setApplicationTheme(HalvorenTheme::light());
    transport->setResponder([this](const foundation::TransportRequest& r) {
      const QString key = QString::fromLatin1(r.method) + u' ' + r.url.path();
      calls.append(key);
      if (const auto found = replies.find(key); found != replies.end()) return found.value();
      return errorReply(404, "NOT_FOUND");
    });
    // Worship (admin) > Choir (admin); Youth (member, pinned).
    replies[u"GET /api/v1/ministries"_s] =
        page(Json::array({ministryJson(1, "Worship", {}, "ADMIN"), ministryJson(2, "Choir", 1, "ADMIN"),
                          ministryJson(3, "Youth", {}, "MEMBER", true)}));
    replies[u"GET /api/v1/ministries/directory"_s] =
        page(Json::array({cardJson(1, "Worship"), cardJson(9, "Hospitality"), cardJson(3, "Youth", true)}));
  }
  void TearDown() override {
    window.reset();
    container.reset();
    settleDatabase();
    clearApplicationTheme();
  }
  void open(bool canManage, const char* language = "en") {
    container = makeContainer({initialAuthStateProvider.overrideWithValue(AuthState::authenticated(u"12"_s)),
                               canManageMinistriesProvider.overrideWithValue(canManage)});
    window = std::make_unique<QWidget>();
    window->setLocale(QLocale(QString::fromLatin1(language)));
    window->resize(420, 800);
    MinistriesListScreenHost host;
    host.onOpen = [this](MinistryPtr m) { opened.append(m->id); };
    host.onOpenCard = [this](MinistryDirectoryCardPtr c) { openedCards.append(c->id); };
    screen = new MinistriesListScreen(*container, std::move(host), window.get());
    screen->resize(420, 800);
    // The screen shows what the list controller holds, as its hosts give it.
    keep = container->listen(
        ministriesListControllerProvider,
        [this](const auto&, const foundation::AsyncValue<QList<Ministry>>& next) {
          if (const auto* list = next.valueOrNull()) screen->setMinistries(*list);
        },
        true);
    window->show();
  }
  bool waitFor(const std::function<bool()>& ready) {
    return foundation::testing::spinUntil(
        [&] {
          clock.advance(0ms);
          return ready();
        },
        10s);
  }
  QStringList keys() const {
    QStringList out;
    for (int i = 0; i < screen->rows()->rowCount(); ++i) out << screen->rows()->rowKey(i);
    return out;
  }
  template <typename W = QWidget>
  W* find(const QString& key) const {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (W* w : window->findChildren<W*>(key)) {
      if (w->isVisibleTo(window.get())) return w;
    }
    return nullptr;
  }
  int count(const QString& call) const { return int(calls.count(call)); }

  QHash<QString, FakeReply> replies;
  QStringList calls;
  std::unique_ptr<QWidget> window;
  MinistriesListScreen* screen = nullptr;
  foundation::Subscription keep;
  QList<qint64> opened;
  QList<qint64> openedCards;
};

TEST_F(MinistriesListScreenTest, TheTreeStandsUnderMineAndTheOtherCardsUnderAllMinistries) {
  open(false);
  ASSERT_TRUE(waitFor([&] {
    return keys().contains(u"ministry-directory-card-9"_s) && keys().contains(u"ministry-row-2"_s);
  }));
  EXPECT_EQ(keys(),
            (QStringList{u"ministries-section-mine"_s, u"ministry-row-3"_s, u"ministry-row-1"_s,
                         u"ministry-row-2"_s, u"ministries-section-all"_s, u"ministry-directory-card-9"_s}));
  const auto* choir =
      std::get_if<MinistryListRows::MinistryRow>(screen->rows()->rowOfKey(u"ministry-row-2"_s));
  ASSERT_NE(choir, nullptr);
  EXPECT_EQ(choir->row.depth, 1);
  EXPECT_EQ(find(u"ministries-create-button"_s), nullptr) << "only for those who may manage ministries";
  // Its bar is a search bar, which names no screen around it: a reader hears the list by its own name.
  QWidget* list = find(u"ministries-list"_s);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(list)->text(QAccessible::Name), u"Ministries"_s);

  // Searching lists the matches flat; the directory narrows with them.
  screen->search()->activate();
  screen->search()->textController().setText(u" o "_s);
  ASSERT_TRUE(waitFor([&] { return screen->search()->query() == u"o"_s; }));
  // Pinned first, then in the list's own order (by name).
  EXPECT_EQ(keys(),
            (QStringList{u"ministries-section-mine"_s, u"ministry-row-3"_s, u"ministry-row-2"_s,
                         u"ministry-row-1"_s, u"ministries-section-all"_s, u"ministry-directory-card-9"_s}));
  const auto* flat =
      std::get_if<MinistryListRows::MinistryRow>(screen->rows()->rowOfKey(u"ministry-row-2"_s));
  EXPECT_EQ(flat->row.depth, 0);
  screen->search()->textController().setText(u"hosp"_s);
  ASSERT_TRUE(waitFor([&] { return screen->search()->query() == u"hosp"_s; }));
  EXPECT_EQ(keys(), (QStringList{u"ministries-section-all"_s, u"ministry-directory-card-9"_s}));
  screen->search()->textController().setText(u"zzz"_s);
  ASSERT_TRUE(waitFor([&] { return find(u"ministries-nothing-found"_s) != nullptr; }));
  screen->setActive(true);
  screen->setActive(false);
  EXPECT_FALSE(screen->search()->isActive());
  EXPECT_EQ(keys().size(), 6);
}

TEST_F(MinistriesListScreenTest, TheDirectoryFailureIsShownByReasonAndRetried) {
  replies[u"GET /api/v1/ministries/directory"_s] = errorReply(403, "MINISTRY.MODULE_DISABLED", "off");
  open(true, "ru");
  ASSERT_TRUE(waitFor([&] { return find<KitLabel>(u"ministries-directory-error"_s) != nullptr; }));
  EXPECT_EQ(find<KitLabel>(u"ministries-directory-error"_s)->text(), u"Модуль служений отключён"_s);
  // The user's own rows stay usable beside the error.
  ASSERT_TRUE(waitFor([&] { return keys().contains(u"ministry-row-1"_s); }));
  EXPECT_TRUE(keys().contains(u"ministries-section-all"_s));
  EXPECT_NE(find(u"ministries-create-button"_s), nullptr);
  replies[u"GET /api/v1/ministries/directory"_s] = page(Json::array({cardJson(9, "Hospitality")}));
  find<KitTextButton>(u"ministries-directory-error-retry"_s)->tap();
  ASSERT_TRUE(waitFor([&] { return keys().contains(u"ministry-directory-card-9"_s); }));
  EXPECT_EQ(find(u"ministries-directory-error"_s), nullptr);
}

TEST_F(MinistriesListScreenTest, F5ReadsTheListAndTheDirectoryAgain) {
  open(false);
  ASSERT_TRUE(waitFor([&] {
    return keys().contains(u"ministry-row-2"_s) && keys().contains(u"ministry-directory-card-9"_s);
  }));
  replies[u"GET /api/v1/ministries"_s] =
      page(Json::array({ministryJson(1, "Worship", {}, "ADMIN"), ministryJson(4, "Ushers", {}, "MEMBER")}));
  replies[u"GET /api/v1/ministries/directory"_s] = page(Json::array({cardJson(10, "Men's breakfast")}));
  QTest::keyClick(screen, Qt::Key_F5);
  ASSERT_TRUE(waitFor([&] {
    return keys().contains(u"ministry-row-4"_s) && keys().contains(u"ministry-directory-card-10"_s);
  }));
  EXPECT_FALSE(keys().contains(u"ministry-directory-card-9"_s));
}

TEST_F(MinistriesListScreenTest, EmptyStatesSayWhatTheViewerCanDo) {
  replies[u"GET /api/v1/ministries"_s] = page(Json::array());
  replies[u"GET /api/v1/ministries/directory"_s] = page(Json::array({cardJson(3, "Youth", true)}));
  open(false);
  ASSERT_TRUE(waitFor([&] { return find(u"ministries-empty"_s) != nullptr; }));
  EXPECT_EQ(find(u"ministries-empty-create"_s), nullptr);
  bool memberText = false;
  for (KitLabel* label : find(u"ministries-empty"_s)->findChildren<KitLabel*>())
    memberText |= label->text() == u"Ministries you are added to will appear here."_s;
  EXPECT_TRUE(memberText);
  window.reset();
  container.reset();
  open(true);
  ASSERT_TRUE(waitFor([&] { return find(u"ministries-empty-create"_s) != nullptr; }));
}

TEST_F(MinistriesListScreenTest, TheSwipeActionAndTheRowMenuPinThroughTheServerAndARefusalIsUndone) {
  replies[u"POST /api/v1/ministries/1/pin"_s] = errorReply(403, "MINISTRY.ACCESS_DENIED", "no");
  open(false);
  ASSERT_TRUE(waitFor([&] { return keys().contains(u"ministry-row-1"_s); }));
  // A member's row has neither a swipe pane nor a menu.
  EXPECT_EQ(screen->rows()->paneWidth(u"ministry-row-3"_s, 400), 0);
  screen->showActionMenu(u"ministry-row-3"_s);
  foundation::testing::settleUi();
  EXPECT_EQ(find(u"ministry-row-menu"_s), nullptr);
  EXPECT_DOUBLE_EQ(screen->rows()->paneWidth(u"ministry-row-1"_s, 400), 96);

  // The swipe pane's action: the refusal puts the pin back and says so.
  auto* swipe = screen->list()->findChild<ListSwipe*>();
  ASSERT_NE(swipe, nullptr);
  swipe->open(u"ministry-row-1"_s);
  emit screen->list()->rowClicked(u"ministry-row-1"_s, MinistryListRows::pinActionKeyOf(1));
  ASSERT_TRUE(waitFor([&] { return count(u"POST /api/v1/ministries/1/pin"_s) == 1; }));
  ASSERT_TRUE(waitFor([&] { return find(u"ministries-pin-failed"_s) != nullptr; }));
  ASSERT_TRUE(waitFor([&] {
    const Ministry* worship = screen->rows()->ministryOfKey(u"ministry-row-1"_s);
    return worship && !worship->isPinned;
  }));
  EXPECT_TRUE(opened.isEmpty()) << "the action does not open the row";

  // The row menu of a child, by keyboard: Escape only closes it, its Pin pins it, and the server takes it.
  replies[u"POST /api/v1/ministries/2/pin"_s] = FakeReply::json(200, {{"success", true}, {"data", nullptr}});
  screen->showActionMenu(u"ministry-row-2"_s);
  foundation::testing::settleUi();
  auto* pin = find<GlassMenuRow>(u"ministry-row-menu-pin"_s);
  ASSERT_NE(pin, nullptr);
  EXPECT_EQ(pin->action().label, u"Pin"_s);
  ModalRoute::closeTop(window.get());
  foundation::testing::settleUi();
  testing::expectRowMenuKeys(*window, {.list = screen->list(),
                                       .row = u"ministry-row-2"_s,
                                       .menu = u"ministry-row-menu"_s,
                                       .items = {u"ministry-row-menu-pin"_s},
                                       .settle = [] { foundation::testing::settleUi(); }});
  ASSERT_TRUE(waitFor([&] { return count(u"POST /api/v1/ministries/2/pin"_s) == 1; }));
  EXPECT_EQ(count(u"POST /api/v1/ministries/1/pin"_s), 1);

  // Tapping rows opens them through the host.
  emit screen->list()->rowClicked(u"ministry-row-3"_s, QString());
  emit screen->list()->rowClicked(u"ministry-directory-card-9"_s, QString());
  EXPECT_EQ(opened, QList<qint64>{3});
  EXPECT_EQ(openedCards, QList<qint64>{9});
}

}  // namespace
}  // namespace halvoren
