// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/chat/presentation/group_info/group_info_screen.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/halvoren_switch.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/core/ui/glass/glass_action_tile.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/core/ui/testing/accessibility_tree_testing.h"
#include "app/features/chat/application/manage/group_info_controller.h"
#include "app/features/chat/presentation/content_tabs/chat_content_tab_views.h"
#include "app/features/chat/presentation/folder_views/chat_list_view_sources.h"
#include "app/features/chat/presentation/group_info/chat_info_screen_test_support.h"
#include "app/features/chat/presentation/group_info/invite_link_sheet.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

QCoro::Task<bool> groupInfoTestCreate(foundation::ProviderContainer* c, qint64 chatId, qint64 days,
                                      std::optional<qint64> maxUses, bool unlimited) {
  auto controller = c->read(groupInfoControllerProvider(chatId).notifier());
  const GroupActionOutcome outcome = co_await controller->createInvite(days, maxUses, unlimited);
  co_return outcome == GroupActionOutcome::success;
}

QCoro::Task<bool> groupInfoTestGated(std::shared_ptr<foundation::Completer<bool>> gate) {
  const bool ok = co_await gate->future();
  co_return ok;
}

// The group screen and its invite sheet over the real controller, the fake transport and the fake clock.
class GroupInfoScreenTest : public testing::ChatInfoScreenTestBase {
 protected:
  void SetUp() override {
    ChatInfoScreenTestBase::SetUp();
    routes[u"GET /api/v1/chats/1"_s] = [](auto&) { return ok(envelope(chatObject(1, "GROUP"))); };
  }
  void openScreen() { screen = show(new GroupInfoScreen(screenContainer(), 1, &window)); }

  GroupInfoScreen* screen = nullptr;
  InviteLinkSheetView* sheet = nullptr;
};

// A group of 40: its participants run far below the tab bar, which stays under the top bar while the member
// scrolls down them, and switches to the voice messages from there.
TEST_F(GroupInfoScreenTest, TheTabBarStaysUnderTheTopBarWhileThePageScrolls) {
  foundation::Json members = foundation::Json::array({member(kMe, "Ann", "OWNER")});
  for (qint64 id = 100; id < 140; ++id) members.push_back(member(id, "Member", "MEMBER"));
  roster(members);
  window.resize(700, 600);
  openScreen();
  expectTabsPinnedWhenScrolled(screen, u"group-info-tab-voice"_s, [this] {
    auto* voice = window.findChild<ChatVoiceTabView*>();
    auto* media = window.findChild<ChatMediaTabView*>();
    return voice && voice->isVisible() && media && !media->isVisible();
  });
}

TEST_F(GroupInfoScreenTest, TheTilesFollowTheUsersRights) {
  struct Case {
    const char* name;
    const char* role;
    QStringList capabilities;
    bool add;
    bool invite;
  };
  const Case cases[] = {
      {"owner", "OWNER", {}, true, true},
      {"plain member", "MEMBER", {}, false, false},
      // A guest may be allowed to add people but never to hand out links.
      {"guest who manages members", "EXTERNAL_GUEST", {u"MANAGE_PARTICIPANTS"_s}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    roster(foundation::Json::array(
        {memberWith(kMe, "Ann", c.role, c.capabilities), member(kOther, "Boris", "OWNER")}));
    openScreen();
    auto* add = find<GlassActionTile>(u"group-info-add-participants"_s);
    auto* invite = find<GlassActionTile>(u"group-info-invite-link"_s);
    ASSERT_NE(add, nullptr);
    ASSERT_NE(invite, nullptr);
    EXPECT_EQ(add->isEnabled(), c.add);
    EXPECT_EQ(invite->isEnabled(), c.invite);
    EXPECT_EQ(find(u"group-info-edit"_s) != nullptr, c.role == std::string("OWNER"));
  }
}

TEST_F(GroupInfoScreenTest, ASecondPinChangeWhileOneRunsSendsNothingAndSaysSo) {
  roster(foundation::Json::array({member(kMe, "Ann", "OWNER"), member(kOther, "Boris", "MEMBER")}));
  routes[u"PATCH /api/v1/chats/1"_s] = [](auto&) {
    return ok(envelope(chatObject(1, "GROUP"))).withResponseDelay(5s);
  };
  openScreen();
  auto* pin = find<HalvorenSwitch>(u"group-info-members-can-pin-switch"_s);
  ASSERT_NE(pin, nullptr);
  pin->tap();
  uiSettle();
  const int sent = static_cast<int>(transport->requests().size());
  auto* again = find<HalvorenSwitch>(u"group-info-members-can-pin-switch"_s);
  ASSERT_NE(again, nullptr);
  again->tap();
  EXPECT_EQ(shownToast(), u"Something went wrong. Please try again."_s);
  EXPECT_EQ(static_cast<int>(transport->requests().size()), sent) << "the second change went out";
  advance(6s);
  uiSettle();
}

TEST_F(GroupInfoScreenTest, CreatingAnUnlimitedLinkSendsNoMaximum) {
  roster(foundation::Json::array({member(kMe, "Ann", "OWNER")}));
  routes[u"POST /api/v1/chats/1/invites"_s] = [](auto&) {
    return ok(envelope({{"id", 5},
                        {"token", "tok"},
                        {"expiresAt", "2026-02-01T00:00:00.000Z"},
                        {"createdAt", "2026-01-01T00:00:00.000Z"}}));
  };
  screenContainer();
  watch(groupInfoControllerProvider(1));
  sheet = new InviteLinkSheetView(*container, &window);
  const qint64 chatId = 1;
  foundation::ProviderContainer* c = container.get();
  sheet->setBody({.kind = InviteSheetKind::group,
                  .onCreate =
                      [c, chatId](qint64 days, std::optional<qint64> maxUses, bool unlimited) {
                        return groupInfoTestCreate(c, chatId, days, maxUses, unlimited);
                      },
                  .onRevoke = {}});
  window.show();
  EXPECT_EQ(sheet->chosenMaxUses(), std::optional<qint64>(10));
  EXPECT_EQ(sheet->chosenDays(), 7);
  sheet->setChosenMaxUses(std::nullopt);
  auto* description = find<QWidget>(u"group-invite-description"_s);
  ASSERT_NE(description, nullptr);
  finish(sheet->create());
  const foundation::Json body = lastBody(u"POST /api/v1/chats/1/invites"_s);
  EXPECT_FALSE(body.contains("maxUses")) << body.dump();
  EXPECT_EQ(body.value("unlimitedUses", false), true);
  EXPECT_EQ(body.value("expiresInDays", 0), 7);
  EXPECT_EQ(shownToast(), u"Link created"_s);
}

// The uses and expiry pickers are choices a reader hears with the current option checked; Down and Return
// choose the next one.
TEST_F(GroupInfoScreenTest, TheLinkPickersReadTheirOptionsAsAChoice) {
  struct Case {
    const char* picker;
    QStringList heard;
    std::function<QString(InviteLinkSheetView*)> chosen;
    QString afterDown;
  };
  const Case cases[] = {
      {"group-invite-uses",
       {u"uses-1"_s, u"uses-5"_s, u"uses-10 (checked)"_s, u"uses-25"_s, u"uses-50"_s, u"uses-unlimited"_s},
       [](InviteLinkSheetView* v) { return QString::number(v->chosenMaxUses().value_or(-1)); },
       u"25"_s},
      {"group-invite-expiry",
       {u"expiry-1"_s, u"expiry-7 (checked)"_s, u"expiry-14"_s, u"expiry-30"_s},
       [](InviteLinkSheetView* v) { return QString::number(v->chosenDays()); },
       u"14"_s},
  };
  screenContainer();
  sheet = new InviteLinkSheetView(*container, &window);
  sheet->setBody({.kind = InviteSheetKind::group, .onCreate = {}, .onRevoke = {}});
  show(sheet);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picker);
    auto* opener = find<TapTarget>(QString::fromLatin1(c.picker));
    ASSERT_NE(opener, nullptr);
    opener->tap();
    uiSettle();
    ASSERT_NE(ModalRoute::top(&window), nullptr) << "the picker opened";
    EXPECT_EQ(testing::readChoices(&window).filter(QRegularExpression(u"^(uses|expiry)-"_s)), c.heard);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    uiSettle();
    EXPECT_EQ(ModalRoute::top(&window), nullptr) << "Return chose and closed";
    EXPECT_EQ(c.chosen(sheet), c.afterDown);
  }
}

// The history sheet is a choice a reader hears with the chat's setting checked, and says what it means.
TEST_F(GroupInfoScreenTest, TheHistorySheetReadsItsSettingAsAChoice) {
  roster(foundation::Json::array({member(kMe, "Ann", "OWNER")}));
  openScreen();
  auto* history = find<TapTarget>(u"group-info-history-visibility"_s);
  ASSERT_NE(history, nullptr);
  history->tap();
  uiSettle();
  const QStringList heard = testing::readChoices(&window).filter(u"group-info-history-"_s);
  EXPECT_EQ(heard.size(), 2) << heard.join(u", "_s).toStdString();
  EXPECT_EQ(heard.filter(u"(checked)"_s).size(), 1) << heard.join(u", "_s).toStdString();
  auto* note = find<QWidget>(u"choice-sheet-note"_s);
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->isVisible());
  ModalRoute::closeTop(&window);
  uiSettle();
}

// The outcome of a create that ends after the sheet closed still shows, in the window's overlay taken before.
TEST_F(GroupInfoScreenTest, AnOutcomeAfterTheSheetClosedIsToldInTheWindow) {
  screenContainer();
  auto gate = std::make_shared<foundation::Completer<bool>>();
  sheet = new InviteLinkSheetView(*container, &window);
  sheet->setBody(
      {.kind = InviteSheetKind::channel,
       .onCreate = [gate](qint64, std::optional<qint64>, bool) { return groupInfoTestGated(gate); },
       .onRevoke = {}});
  window.show();
  foundation::SharedFuture<void> creating(sheet->create());
  uiSettle();
  delete sheet;
  sheet = nullptr;
  uiSettle();
  gate->complete(false);
  uiSettle();
  EXPECT_TRUE(creating.isReady());
  EXPECT_EQ(shownToast(), u"Something went wrong. Please try again."_s);
}

}  // namespace
}  // namespace halvoren
