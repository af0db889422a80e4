// The church tab's invite slot over a real database: the first pending invite shows once the dismissed
// banners have loaded without its token, Accept opens the invite, dismissing hides it at once and for good
// (a later slot of the same user stays empty), and without an invite nothing shows.
// ctest-label: realtime (the database runs on its worker thread)
#include "app/features/membership/presentation/pending_invite_banner_slot.h"

#include "app/core/auth/current_user.h"
#include "app/core/deeplink/pending_invite_discovery.h"
#include "app/core/navigation/app_router.h"
#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"
#include "app/core/storage/db/db_test_support.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/keyboard_home.h"
#include "app/core/ui/testing/focus_trail_testing.h"
#include "app/features/membership/application/dismissed_invite_banners.h"
#include "app/features/membership/presentation/pending_invite_home_banner.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/provider_container.h"
#include "foundation/router/router.h"
#include "foundation/testing/run_async.h"
#include "foundation/testing/tab_walk.h"
#include "foundation/testing/widget_keys.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using testing::settleDatabase;

class PendingInviteBannerSlotTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    setApplicationTheme(HalvorenTheme::light());
    db = openDatabase();
    kv = std::make_shared<KvDao>(db, clock);
  }
  void TearDown() override {
    slot.reset();
    container.reset();
    settleDatabase(*db);
    closeDatabase(db);
    clearApplicationTheme();
  }
  void open(std::optional<api::MyWorkspaceInviteResponse> invite) {
    slot.reset();
    container.reset();
    offered = std::move(invite);
    std::vector<foundation::Route> routes;
    for (const char* pattern : {"/home", "/invite/:token"})
      routes.push_back(foundation::Route::screen(QString::fromLatin1(pattern),
                                                 [](const foundation::RouteState&) { return new QWidget; }));
    router = std::make_shared<foundation::Router>(foundation::Router::Options{routes, {}, u"/home"_s});
    container = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        kvDaoProvider.overrideWithValue(kv),
        currentUserIdProvider.overrideWithValue(std::optional<qint64>(7)),
        homePendingInviteProvider.overrideWith([this](foundation::Ref) { return offeredNow(offered); }),
        appRouterProvider.overrideWithValue(router),
    });
    changes = 0;
    slot = std::make_unique<PendingInviteBannerSlot>(*container, [this] { ++changes; });
    slot->resize(400, 200);
    slot->show();
  }
  // Whether the banner shows, once the invite and the dismissed banners have been read.
  bool settledShown() {
    EXPECT_TRUE(foundation::testing::spinUntil(
        [this] {
          return container->read(dismissedInviteBannersProvider).hasValue() &&
                 container->read(homePendingInviteProvider).hasValue();
        },
        5s));
    foundation::testing::settleUi();
    return slot->isVisible() && slot->banner() != nullptr;
  }
  static api::MyWorkspaceInviteResponse invite() {
    api::MyWorkspaceInviteResponse i;
    i.token = u"tok-riverside"_s;
    i.workspaceId = 2;
    i.workspaceSlug = u"riverside"_s;
    i.workspaceName = u"Riverside Fellowship"_s;
    return i;
  }
  static api::MyWorkspaceInviteResponse otherInvite() {
    api::MyWorkspaceInviteResponse i;
    i.token = u"tok-hillside"_s;
    i.workspaceId = 3;
    i.workspaceSlug = u"hillside"_s;
    i.workspaceName = u"Hillside Chapel"_s;
    return i;
  }
  static QCoro::Task<std::optional<api::MyWorkspaceInviteResponse>> offeredNow(
      std::optional<api::MyWorkspaceInviteResponse> invite) {
    co_return invite;
  }
  // The invite offered from now on, as the server's next answer brings it.
  void offer(std::optional<api::MyWorkspaceInviteResponse> invite) {
    offered = std::move(invite);
    container->invalidate(homePendingInviteProvider);
    ASSERT_TRUE(foundation::testing::spinUntil(
        [this] {
          return container->read(homePendingInviteProvider).hasValue() &&
                 !container->read(homePendingInviteProvider).isLoading();
        },
        5s));
    foundation::testing::settleUi();
  }
  // A window as the church page stands in it: the rail's Search, then the page (a pane) with the slot over
  // its row; shown and active.
  struct Page {
    QWidget window;
    QWidget* page = nullptr;
  };
  std::unique_ptr<Page> showInPage() {
    auto shown = std::make_unique<Page>();
    auto* search = new QPushButton(u"Search"_s, &shown->window);
    search->setObjectName(u"search"_s);
    shown->page = new QWidget(&shown->window);
    markKeyboardPane(shown->page);
    auto* row = new QVBoxLayout(&shown->window);
    row->addWidget(search);
    row->addWidget(shown->page);
    auto* column = new QVBoxLayout(shown->page);
    column->addWidget(slot.get());
    auto* contacts = new QPushButton(u"Contacts"_s);
    contacts->setObjectName(u"contacts-row"_s);
    column->addWidget(contacts);
    shown->window.show();
    QApplication::setActiveWindow(&shown->window);
    return shown;
  }

  std::shared_ptr<foundation::FakeClock> clock = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<AppDatabase> db;
  std::shared_ptr<KvDao> kv;
  std::shared_ptr<foundation::Router> router;
  std::unique_ptr<foundation::ProviderContainer> container;
  std::unique_ptr<PendingInviteBannerSlot> slot;
  std::optional<api::MyWorkspaceInviteResponse> offered;
  int changes = 0;
};

TEST_F(PendingInviteBannerSlotTest, AcceptOpensTheInviteAndADismissedOneStaysHidden) {
  open(invite());
  ASSERT_TRUE(settledShown());
  foundation::testing::clickCentre(
      foundation::testing::findShownKey(*slot, u"pending-invite-banner-accept"_s), u"accept"_s);
  foundation::testing::settleUi();
  EXPECT_EQ(router->location(), u"/invite/tok-riverside"_s);

  const int before = changes;
  foundation::testing::clickCentre(
      foundation::testing::findShownKey(*slot, u"pending-invite-banner-dismiss"_s), u"dismiss"_s);
  ASSERT_TRUE(foundation::testing::spinUntil([this] { return !slot->isVisible(); }, 5s));
  EXPECT_GT(changes, before) << "the tab is told";
  settleDatabase(*db);

  open(invite());
  EXPECT_FALSE(settledShown()) << "dismissed for good";
}

// The banner comes once the page around it was built, at the page's top: Tab meets its controls there, before
// the page's rows, and each says which invitation it acts on.
TEST_F(PendingInviteBannerSlotTest, TheBannersButtonsComeWhereItStandsAndNameTheInvitation) {
  open(invite());
  QWidget page;
  auto* column = new QVBoxLayout(&page);
  auto* search = new QPushButton(u"Search"_s);
  column->addWidget(search);
  column->addWidget(slot.get());
  auto* lastRow = new QPushButton(u"Contacts"_s);
  lastRow->setObjectName(u"contacts-row"_s);
  column->addWidget(lastRow);
  page.show();
  ASSERT_TRUE(settledShown());
  QStringList chain;
  for (QWidget* w = search->nextInFocusChain(); w != search; w = w->nextInFocusChain()) {
    if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&page) && w->isEnabled())
      chain << w->objectName();
  }
  EXPECT_EQ(chain, (QStringList{u"pending-invite-banner-dismiss"_s, u"pending-invite-banner-accept"_s,
                                u"contacts-row"_s}))
      << "Tab after the controls above the banner";
  for (const QString& key : {u"pending-invite-banner-dismiss"_s, u"pending-invite-banner-accept"_s}) {
    QWidget* button = foundation::testing::findShownKey(*slot, key);
    ASSERT_NE(button, nullptr) << key.toStdString();
    EXPECT_EQ(button->accessibleDescription(),
              u"You are invited to join «\u2068Riverside Fellowship\u2069»"_s)
        << key.toStdString();
  }
  slot->setParent(nullptr);
}

// Dismissed by keyboard, the banner goes with the keyboard on its own button: the keyboard stays in the page
// the banner stood in (not the window's first control, Search here), and a reader hears no control on its
// way out nor one without a name.
TEST_F(PendingInviteBannerSlotTest, DismissedByKeyboardTheKeyboardStaysInThePage) {
  open(invite());
  QWidget window;
  auto* search = new QPushButton(u"Search"_s, &window);
  search->setObjectName(u"search"_s);
  auto* page = new QWidget(&window);
  markKeyboardPane(page);
  auto* row = new QVBoxLayout(&window);
  row->addWidget(search);
  row->addWidget(page);
  auto* column = new QVBoxLayout(page);
  column->addWidget(slot.get());
  auto* contacts = new QPushButton(u"Contacts"_s);
  contacts->setObjectName(u"contacts-row"_s);
  column->addWidget(contacts);
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(settledShown());
  QWidget* dismiss = foundation::testing::findShownKey(*slot, u"pending-invite-banner-dismiss"_s);
  ASSERT_NE(dismiss, nullptr);
  dismiss->setFocus(Qt::TabFocusReason);
  const testing::FocusTrail trail;

  QTest::keyClick(dismiss, Qt::Key_Space);
  ASSERT_TRUE(foundation::testing::spinUntil([this] { return !slot->isVisible(); }, 5s));
  foundation::testing::settleUi();
  QWidget* focused = QApplication::focusWidget();
  EXPECT_TRUE(focused && page->isAncestorOf(focused))
      << "the keyboard is on " << foundation::testing::tabStopKey(focused).toStdString();
  EXPECT_TRUE(trail.allNamed() && trail.heard().size() <= 1)
      << "heard on the way: " << trail.heard().join(u" | "_s).toStdString();
  slot->setParent(nullptr);
}

// Another church's invite comes while the keyboard is on a button of the banner: the banner is built again
// for that church, and the keyboard is on the new banner's button of the same name, heard once with the new
// church; never on the page's row below on the way, nor on the window's first control.
TEST_F(PendingInviteBannerSlotTest, ANewInviteUnderTheKeyboardLeavesItOnTheSameButtonOfTheNewBanner) {
  for (const QString& key : {u"pending-invite-banner-accept"_s, u"pending-invite-banner-dismiss"_s}) {
    SCOPED_TRACE(key.toStdString());
    open(invite());
    const std::unique_ptr<Page> shown = showInPage();
    ASSERT_TRUE(settledShown());
    QWidget* before = foundation::testing::findShownKey(*slot, key);
    ASSERT_NE(before, nullptr);
    before->setFocus(Qt::TabFocusReason);
    const testing::FocusTrail trail;

    offer(otherInvite());
    QWidget* focused = QApplication::focusWidget();
    EXPECT_EQ(foundation::testing::tabStopKey(focused), key)
        << "after the banner was built again the keyboard is on "
        << foundation::testing::tabStopKey(focused).toStdString() << "; heard "
        << trail.heard().join(u" | "_s).toStdString();
    EXPECT_TRUE(focused && slot->banner() && slot->banner()->isAncestorOf(focused))
        << "the keyboard is not on the new banner";
    EXPECT_EQ(focused ? focused->accessibleDescription() : QString(),
              u"You are invited to join «\u2068Hillside Chapel\u2069»"_s);
    EXPECT_EQ(trail.heard().size(), 1) << "heard on the way: " << trail.heard().join(u" | "_s).toStdString();
    slot->setParent(nullptr);
  }
}

TEST_F(PendingInviteBannerSlotTest, WithoutAnInviteNothingShows) {
  open(std::nullopt);
  EXPECT_FALSE(settledShown());
  EXPECT_EQ(changes, 0) << "nothing shown, nothing to tell";
}

}  // namespace
}  // namespace halvoren
