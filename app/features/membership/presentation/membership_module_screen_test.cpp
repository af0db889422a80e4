// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/membership/presentation/membership_module_screen.h"

#include "app/core/session/session_test_support.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/core/ui/inputs/kit_text_input.h"
#include "app/core/ui/inputs/list_search_back_handler.h"
#include "app/core/ui/inputs/list_search_top_bar.h"
#include "app/core/ui/list/list_swipe.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/core/ui/media/deferred_avatar_images_testing.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/core/ui/testing/row_menu_keys_testing.h"
#include "app/features/home/domain/workspace_membership.h"
#include "app/features/membership/application/my_workspaces_providers.h"
#include "app/features/membership/presentation/role_picker_sheet.h"
#include "app/l10n/membership_strings.h"

#include <gtest/gtest.h>

#include <QtGui/QAccessible>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

Json roleJson(qint64 id, const char* name, bool system = false) {
  return {{"id", id},         {"name", name},
          {"system", system}, {"permissionCodes", Json::array()},
          {"memberCount", 0}, {"createdAt", "2020-01-01T00:00:00Z"}};
}

Json memberJson(qint64 id, const char* first, const char* status, Json additional = Json::array()) {
  return {{"userId", id},
          {"firstName", first},
          {"status", status},
          {"role", roleJson(13, "Member", true)},
          {"joinedAt", "2021-05-01T10:00:00Z"},
          {"additionalRoles", additional}};
}

class MembershipModuleScreenTest : public testing::SessionFixture {
 protected:
  void SetUp() override {
    setApplicationTheme(HalvorenTheme::light());
    transport->setResponder([this](const foundation::TransportRequest& r) {
      const QString key = QString::fromLatin1(r.method) + u' ' + r.url.path();
      if (key == u"GET /api/v1/workspace/me/permissions"_s) {
        Json codes = Json::array();
        for (const QString& c : permissions) codes.push_back(c.toStdString());
        return testing::envelopeReply({{"permissions", codes}, {"membershipStatus", "ORG_ADMIN"}});
      }
      if (key == u"GET /api/v1/workspace/members"_s) {
        return FakeReply::json(
            200, {{"success", true},
                  {"data", members},
                  {"error", nullptr},
                  {"pagination", {{"page", 0}, {"size", 100}, {"totalElements", 3}, {"totalPages", 1}}},
                  {"meta", {{"requestId", "r"}}}});
      }
      if (key == u"GET /api/v1/workspace/roles"_s) {
        return testing::envelopeReply(
            Json::array({roleJson(1, "Owner", true), roleJson(13, "Member", true), roleJson(20, "Deacon"),
                         roleJson(21, "Choir"), roleJson(2, "Guest", true)}));
      }
      if (key.startsWith(u"PATCH /api/v1/workspace/members/"_s)) {
        patches.append(key);
        patchBodies.append(foundation::parseJson(*r.body));
        return patchReply;
      }
      return FakeReply::json(404, {{"success", false}});
    });
  }
  void TearDown() override {
    window.reset();
    container.reset();
    settleDatabase();
    clearApplicationTheme();
  }
  void open() {
    window.reset();
    container.reset();
    container = makeContainer({initialAuthStateProvider.overrideWithValue(AuthState::authenticated(u"12"_s)),
                               myWorkspaceMembershipProvider.overrideWith(fetchMyWorkspaceMembership)});
    window = std::make_unique<QWidget>();
    window->resize(420, 900);
    screen = new MembershipModuleScreen(*container, window.get());
    screen->resize(420, 900);
    window->show();
    const qsizetype expected = qsizetype(members.size());
    ASSERT_TRUE(foundation::testing::spinUntil(
        [this, expected] { return screen->memberRows()->rowCount() == expected; }, 10s));
    // The permission flags follow the membership the server gave.
    auto* c = container.get();
    foundation::testing::runAsync([c]() { return c->future(myWorkspacePermissionsProvider); });
    foundation::testing::settleUi();
  }
  template <typename W = QWidget>
  W* find(const QString& key) const {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (W* w : window->findChildren<W*>(key)) {
      if (w->isVisibleTo(window.get())) return w;
    }
    return nullptr;
  }
  void click(const QString& key) {
    QWidget* w = find(key);
    ASSERT_NE(w, nullptr) << key.toStdString();
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
    foundation::testing::settleUi();
  }
  static QString key(qint64 id) { return u"member-row-%1"_s.arg(id); }
  QStringList rowKeys() const {
    QStringList keys;
    for (int i = 0; i < screen->memberRows()->rowCount(); ++i) keys << screen->memberRows()->rowKey(i);
    return keys;
  }
  QWidget* viewport() const { return screen->listView()->viewport(); }
  // The row's box in the list's viewport; it must be in view.
  QRect rowBox(qint64 id) const {
    const auto rect = screen->listView()->rowRect(key(id));
    EXPECT_TRUE(rect.has_value()) << key(id).toStdString();
    return rect ? rect->toAlignedRect() : QRect();
  }
  bool isOpen(qint64 id) const { return screen->swipe()->isOpen(key(id)); }
  QStringList actionKeys(qint64 id) const { return screen->memberRows()->actionKeysOf(key(id)); }
  void dragLeft(qint64 id, int dx) { drag(id, -dx, 0); }
  void drag(qint64 id, int dx, int dy) {
    const QRect box = rowBox(id);
    const QPoint from(box.right() - 20, box.top() + 20);
    QTest::mousePress(viewport(), Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step) {
      const QPointF at(from.x() + dx * step / 4.0, from.y() + dy * step / 4.0);
      QMouseEvent move(QEvent::MouseMove, at, viewport()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                       Qt::NoModifier);
      QApplication::sendEvent(viewport(), &move);
    }
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, from + QPoint(dx, dy));
    foundation::testing::settleUi();
  }
  // Clicks the revealed action of an open row, where it is painted.
  void clickAction(qint64 id, const QString& action) {
    const QStringList keys = actionKeys(id);
    const int which = int(keys.indexOf(action));
    ASSERT_GE(which, 0) << action.toStdString();
    const QRect box = rowBox(id);
    const double pane = screen->swipe()->offsetOf(key(id));
    ASSERT_GT(pane, 0) << "the row is closed";
    const double each = pane / keys.size();
    const QPoint at(int(box.right() + 1 - pane + each * (which + 0.5)), box.center().y());
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, at);
    foundation::testing::settleUi();
  }
  void rightClick(qint64 id) {
    QTest::mousePress(viewport(), Qt::RightButton, {}, rowBox(id).center());
    QTest::mouseRelease(viewport(), Qt::RightButton, {}, rowBox(id).center());
    foundation::testing::settleUi();
  }
  void closeSheets() {
    for (auto* route : window->findChildren<ModalRoute*>()) route->close();
    foundation::testing::settleUi();
  }
  QStringList toasts() const {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList shown;
    for (auto* toast : window->findChildren<AppToast*>()) shown << toast->message();
    return shown;
  }

  QStringList permissions{u"workspace:member:read"_s, u"workspace:role:manage"_s,
                          u"workspace:status:change"_s};
  Json members = Json::array({memberJson(3, "Clara", "ATTENDEE"),
                              memberJson(1, "Anna", "ORG_STAFF", Json::array({roleJson(20, "Deacon")})),
                              memberJson(2, "Boris", "SOMETHING_NEW")});
  FakeReply patchReply = testing::envelopeReply(memberJson(1, "Anna", "ORG_STAFF"));
  QStringList patches;
  QList<Json> patchBodies;
  std::unique_ptr<QWidget> window;
  MembershipModuleScreen* screen = nullptr;
};

TEST_F(MembershipModuleScreenTest, RowsInOrderWithSeparatorsAfterTheFirstAndActionsOnlyWithPermission) {
  const struct {
    const char* what;
    QStringList codes;
    QStringList keys;
  } cases[] = {
      {"neither", {u"workspace:member:read"_s}, {}},
      {"roles only", {u"workspace:role:manage"_s}, {u"member-action-edit-1"_s}},
      {"status only", {u"workspace:status:change"_s}, {u"member-action-accept-1"_s}},
      {"both",
       {u"workspace:role:manage"_s, u"workspace:status:change"_s},
       {u"member-action-accept-1"_s, u"member-action-edit-1"_s}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    permissions = c.codes;
    open();
    EXPECT_EQ(rowKeys(), (QStringList{key(1), key(2), key(3)}));
    EXPECT_FALSE(screen->memberRows()->showsSeparator(0));
    EXPECT_TRUE(screen->memberRows()->showsSeparator(1));
    EXPECT_TRUE(screen->memberRows()->showsSeparator(2));
    EXPECT_EQ(actionKeys(1), c.keys);

    // A drag opens a row with actions; a row without them stays as it is, and a right click shows no menu.
    dragLeft(1, 300);
    EXPECT_EQ(isOpen(1), !c.keys.isEmpty());
    rightClick(2);
    EXPECT_EQ(find(u"member-row-menu"_s) != nullptr, !c.keys.isEmpty());
    QStringList menuKeys;
    for (const QString& k : actionKeys(2)) {
      if (find(k + u"-menu"_s)) menuKeys << k;
    }
    EXPECT_EQ(menuKeys, actionKeys(2)) << "the menu lists the same actions";
    EXPECT_EQ(menuKeys.size(), c.keys.size());
    closeSheets();
  }
}

// The search opens from its pill, narrows the rows locally at once, and back closes it (showing every member
// again) instead of leaving the screen.
TEST_F(MembershipModuleScreenTest, TheSearchPillOpensTheSearchAndBackClosesItFirst) {
  open();
  click(u"members-search"_s);
  auto* bar = window->findChild<ListSearchTopBar*>();
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->input(), nullptr);
  EXPECT_TRUE(bar->input()->isVisibleTo(window.get()));
  bar->input()->controller()->setText(u"ann"_s);
  foundation::testing::settleUi();
  EXPECT_EQ(rowKeys(), QStringList{key(1)});

  auto* back = window->findChild<ListSearchBackHandler*>();
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->handleBack());
  foundation::testing::settleUi();
  EXPECT_EQ(rowKeys().size(), 3);
  EXPECT_FALSE(back->handleBack()) << "with the search closed, back leaves the screen";
}

TEST_F(MembershipModuleScreenTest, OpeningOneRowClosesTheOtherAndAShortDragSpringsBack) {
  open();
  dragLeft(1, 300);
  ASSERT_TRUE(isOpen(1));
  EXPECT_DOUBLE_EQ(screen->swipe()->offsetOf(key(1)), rowBox(1).width() / 2.0) << "open over half the row";
  dragLeft(2, 300);
  EXPECT_TRUE(isOpen(2));
  EXPECT_FALSE(isOpen(1));
  EXPECT_EQ(screen->swipe()->offsetOf(key(1)), 0);
  dragLeft(3, 30);
  EXPECT_FALSE(isOpen(3));
  EXPECT_TRUE(isOpen(2)) << "a drag that does not open leaves the open row";
  drag(3, -20, 200);
  EXPECT_FALSE(isOpen(3)) << "a vertical drag is the list's";
  EXPECT_TRUE(isOpen(2));
  QTest::mouseClick(viewport(), Qt::LeftButton, {}, rowBox(2).topLeft() + QPoint(30, 20));
  foundation::testing::settleUi();
  EXPECT_FALSE(isOpen(2)) << "a click on an open row, beside its actions, closes it";
  EXPECT_EQ(find(u"role-picker"_s), nullptr) << "and runs nothing";
}

TEST_F(MembershipModuleScreenTest, TheRolePickerAppliesItsChoiceAndARefusalShowsItsText) {
  open();
  dragLeft(1, 300);
  clickAction(1, u"member-action-edit-1"_s);
  EXPECT_FALSE(isOpen(1)) << "pressing an action closes the row";
  ASSERT_TRUE(foundation::testing::spinUntil([this] { return find(u"role-tile-21"_s) != nullptr; }, 10s));
  EXPECT_EQ(find(u"additional-role-tile-1"_s), nullptr) << "no built-in Owner among additional roles";
  EXPECT_EQ(find(u"additional-role-tile-13"_s), nullptr) << "nor the base role";
  click(u"role-tile-20"_s);  // an additional role chosen as base leaves the additional ones
  click(u"role-picker-save"_s);
  ASSERT_TRUE(foundation::testing::spinUntil([this] { return !patches.isEmpty(); }, 10s));
  EXPECT_EQ(patches, QStringList{u"PATCH /api/v1/workspace/members/1"_s});
  EXPECT_EQ(patchBodies[0], (Json{{"roleId", 20}, {"additionalRoleIds", Json::array()}}));
  foundation::testing::settleUi();
  EXPECT_TRUE(toasts().isEmpty()) << "a success shows nothing";

  patchReply = errorReply(409, "WORKSPACE.OWNER_STATUS_IMMUTABLE");
  ASSERT_TRUE(foundation::testing::spinUntil([this] { return find(u"role-picker"_s) == nullptr; }, 10s));
  dragLeft(1, 300);
  clickAction(1, u"member-action-edit-1"_s);
  ASSERT_TRUE(foundation::testing::spinUntil([this] { return find(u"role-tile-21"_s) != nullptr; }, 10s));
  click(u"additional-role-tile-21"_s);
  click(u"role-picker-save"_s);
  ASSERT_TRUE(foundation::testing::spinUntil([this] { return !toasts().isEmpty(); }, 10s));
  EXPECT_EQ(toasts(), QStringList{u"The owner's status can't be changed."_s});
  EXPECT_EQ(patches.size(), 2);
}

TEST_F(MembershipModuleScreenTest, SavingWithoutAChangeSendsNothing) {
  open();
  dragLeft(3, 300);
  clickAction(3, u"member-action-edit-3"_s);
  ASSERT_TRUE(foundation::testing::spinUntil([this] { return find(u"role-tile-21"_s) != nullptr; }, 10s));
  click(u"role-tile-20"_s);
  click(u"role-tile-13"_s);  // back to the current base role
  click(u"role-picker-save"_s);
  foundation::testing::settleUi();
  EXPECT_EQ(find(u"role-picker"_s), nullptr) << "the sheet closed";
  EXPECT_TRUE(patches.isEmpty());
  EXPECT_TRUE(toasts().isEmpty());
}

// Many members, so that the list scrolls; each named so that their order is known.
Json manyMembers(int count) {
  Json list = Json::array();
  for (int i = 0; i < count; ++i) {
    const std::string name = "Member " + std::to_string(100 + i);
    list.push_back(memberJson(100 + i, name.c_str(), "ATTENDEE"));
  }
  return list;
}

// A change of the list while it is scrolled and a row is open: the rows in view stay where they were, only
// the rows that changed are measured again (the model is not reset while the order holds), and the open row
// closes (its actions were for what it showed).
TEST_F(MembershipModuleScreenTest, AnUpdateKeepsTheScrollPositionAndClosesTheOpenRow) {
  const struct {
    const char* what;
    std::function<void(Json&, const QStringList&)> change;
    bool reset;
  } cases[] = {
      {"a member in view gets a title",
       [](Json& list, const QStringList&) { list[33]["displayTitle"] = "Choir lead"; }, false},
      {"the first member leaves", [](Json& list, const QStringList&) { list.erase(list.begin()); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    members = manyMembers(60);
    open();
    // The local mirror may show what an earlier case left before the server's list replaces it.
    ASSERT_TRUE(foundation::testing::spinUntil(
        [this] {
          const api::WorkspaceMemberResponse* m = screen->memberRows()->memberOfKey(key(133));
          return m && !m->displayTitle && screen->memberRows()->rowCount() == 60;
        },
        10s));
    foundation::testing::settleUi();
    const QStringList keys = rowKeys();
    ASSERT_EQ(keys.size(), 60);
    VirtualListView* list = screen->listView();
    ASSERT_TRUE(list->jumpTo(keys[30]));
    const double top = list->rowRect(keys[30])->top();
    const qint64 openId = screen->memberRows()->memberOfKey(keys[32])->userId;
    dragLeft(openId, 300);
    ASSERT_TRUE(isOpen(openId));

    QSignalSpy resets(screen->memberRows(), &ListRowModel::modelReset);
    QSignalSpy changes(screen->memberRows(), &ListRowModel::rowsChanged);
    const QStringList before = rowKeys();
    c.change(members, keys);
    auto* owner = container.get();
    foundation::testing::runAsync(
        [owner]() { return owner->read(membersListControllerProvider.notifier())->refresh(); });
    ASSERT_TRUE(foundation::testing::spinUntil([&] { return resets.size() + changes.size() > 0; }, 10s));
    foundation::testing::settleUi();

    EXPECT_EQ(resets.size() > 0, c.reset);
    if (!c.reset) {
      ASSERT_EQ(changes.size(), 1);
      EXPECT_EQ(changes[0][1].toInt(), 1) << "one row changed, one row measured again";
      ASSERT_NE(screen->memberRows()->memberOfKey(key(133)), nullptr);
      EXPECT_EQ(screen->memberRows()->memberOfKey(key(133))->displayTitle, u"Choir lead"_s);
    } else {
      EXPECT_EQ(rowKeys().size(), 59);
    }
    ASSERT_TRUE(list->rowRect(keys[30]).has_value());
    EXPECT_EQ(list->rowRect(keys[30])->top(), top) << "the row at the top stays where it was";
    EXPECT_EQ(screen->swipe()->openKey(), QString()) << "the open row closed";
  }
}

// Without a swipe on a mouse wheel or a keyboard, every action is reached from the focus row's menu: the row
// keyboard moves the focus, and Enter, the context-menu key or Shift+F10 open the menu under the row, whose
// keys choose an action; Escape closes an open row.
TEST_F(MembershipModuleScreenTest, TheKeyboardReachesEveryAction) {
  const struct {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } cases[] = {
      {"Enter", Qt::Key_Return, Qt::NoModifier},
      {"the context-menu key", Qt::Key_Menu, Qt::NoModifier},
      {"Shift+F10", Qt::Key_F10, Qt::ShiftModifier},
  };
  open();
  VirtualListView* list = screen->listView();
  // The list the keyboard walks is heard by its name, not as a bare "list".
  EXPECT_EQ(QAccessible::queryAccessibleInterface(list)->text(QAccessible::Name), u"Membership"_s);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_EQ(screen->memberRows()->focusKey(), key(3));
    QTest::keyClick(list, Qt::Key_Home);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(screen->memberRows()->focusKey(), key(2));
    QTest::keyClick(list, c.key, c.modifiers);
    foundation::testing::settleUi();
    EXPECT_NE(find(u"member-action-accept-2-menu"_s), nullptr);
    ASSERT_NE(find(u"member-action-edit-2-menu"_s), nullptr);
    closeSheets();
  }
  QTest::keyClick(list, Qt::Key_F10);
  foundation::testing::settleUi();
  EXPECT_EQ(find(u"member-row-menu"_s), nullptr) << "F10 alone opens nothing";

  // The menu's keys: its last action (Edit) runs as the pane's does.
  testing::expectRowMenuKeys(*window,
                             {.list = list,
                              .row = key(2),
                              .menu = u"member-row-menu"_s,
                              .items = {u"member-action-accept-2-menu"_s, u"member-action-edit-2-menu"_s},
                              .settle = [] { foundation::testing::settleUi(); }});
  ASSERT_TRUE(foundation::testing::spinUntil([this] { return find(u"role-tile-21"_s) != nullptr; }, 10s));
  closeSheets();

  dragLeft(1, 300);
  ASSERT_TRUE(isOpen(1));
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Escape);
  EXPECT_FALSE(isOpen(1));
}

TEST_F(MembershipModuleScreenTest, MembersWithAPictureAskForItAndTheOthersShowTheirInitials) {
  members[0]["avatarUrl"] = "avatars/3/c.jpg";
  auto images = std::make_shared<DeferredAvatarImages>();
  window = std::make_unique<QWidget>();
  setAvatarImages(window.get(), images);
  container = makeContainer({initialAuthStateProvider.overrideWithValue(AuthState::authenticated(u"12"_s)),
                             myWorkspaceMembershipProvider.overrideWith(fetchMyWorkspaceMembership)});
  window->resize(420, 900);
  screen = new MembershipModuleScreen(*container, window.get());
  screen->resize(420, 900);
  window->show();
  ASSERT_TRUE(foundation::testing::spinUntil([this] { return screen->memberRows()->rowCount() == 3; }, 10s));
  screen->listView()->viewport()->repaint();
  EXPECT_EQ(images->requested, QStringList{u"https://api.test/api/v1/media/avatar/user:3:c.jpg/thumb-96"_s})
      << "only Clara has a picture; Anna and Boris keep their initials";
  images->fail(images->requested.front());  // the load ends before the screen
  foundation::testing::settleUi();
}

TEST(MembershipTextsTest, StatusLabelsAndFailureTexts) {
  QWidget context;
  const MembershipStrings s = MembershipStrings::of(&context);
  EXPECT_EQ(membershipStatusLabel(s, u"ATTENDEE"_s), u"Attendee"_s);
  EXPECT_EQ(membershipStatusLabel(s, u"EXTERNAL_GUEST"_s), u"External guest"_s);
  EXPECT_EQ(membershipStatusLabel(s, u"SOMETHING_NEW"_s), u"SOMETHING_NEW"_s);
  const struct {
    MembershipErrorReason reason;
    std::optional<QString> message;
    QString text;
  } cases[] = {
      {MembershipErrorReason::ownerImmutable, u"x"_s, u"The owner's status can't be changed."_s},
      {MembershipErrorReason::permissionDenied, std::nullopt, u"You can't change your own status."_s},
      {MembershipErrorReason::invalidStatus, std::nullopt, u"This status isn't valid for the workspace."_s},
      {MembershipErrorReason::unknown, u"Server says no"_s, u"Server says no"_s},
      {MembershipErrorReason::unknown, std::nullopt, u"fallback"_s},
      {MembershipErrorReason::unauthorized, u"  "_s, u"fallback"_s},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(membershipFailureText(s, MembershipException(c.reason, c.message), u"fallback"_s), c.text);
  }
}

api::WorkspaceRoleResponse role(qint64 id, const char* name, bool system = false) {
  api::WorkspaceRoleResponse r;
  r.id = id;
  r.name = QString::fromUtf8(name);
  r.system = system;
  return r;
}

TEST(RoleSelectionTest, ResultsOnlyForChangesAndNoRoleIsBothBaseAndAdditional) {
  const struct {
    const char* what;
    std::function<void(RoleSelection&)> act;
    std::optional<RolePickerResult> result;
  } cases[] = {
      {"nothing", [](RoleSelection&) {}, std::nullopt},
      {"another base and back",
       [](RoleSelection& s) {
         s.selectBase(21);
         s.selectBase(13);
       },
       std::nullopt},
      {"an additional role as base and back drops it from the additional ones",
       [](RoleSelection& s) {
         s.selectBase(20);
         s.selectBase(13);
       },
       RolePickerResult{std::nullopt, QList<qint64>{}}},
      {"toggled twice",
       [](RoleSelection& s) {
         s.toggleAdditional(21);
         s.toggleAdditional(21);
       },
       std::nullopt},
      {"base only", [](RoleSelection& s) { s.selectBase(21); }, RolePickerResult{21, std::nullopt}},
      {"an additional role as base", [](RoleSelection& s) { s.selectBase(20); },
       RolePickerResult{20, QList<qint64>{}}},
      {"additional only", [](RoleSelection& s) { s.toggleAdditional(21); },
       RolePickerResult{std::nullopt, QList<qint64>{20, 21}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RoleSelection selection(13, {20});
    c.act(selection);
    EXPECT_EQ(selection.result(), c.result);
  }
  const QList<api::WorkspaceRoleResponse> roles{role(1, "Owner", true), role(13, "Member", true),
                                                role(2, "Guest", true), role(20, "Deacon"),
                                                role(30, "Owner"),      role(31, "Elder", true)};
  QList<qint64> ids;
  for (const auto& r : additionalRoleCandidates(roles, 13)) ids << r.id;
  EXPECT_EQ(ids, (QList<qint64>{20, 30, 31})) << "only built-in Owner and Guest are left out";
  EXPECT_TRUE(
      additionalRoleCandidates({role(1, "Owner", true), role(13, "Member", true), role(2, "Guest", true)}, 13)
          .isEmpty());
}

TEST(AcceptMembershipRangeTest, StartsAtTheMembersDateButNeverAfterToday) {
  const foundation::DateTime now = foundation::DateTime::local(2026, 5, 5, 23, 30);
  const foundation::DateTime today = foundation::DateTime::local(2026, 5, 5);
  EXPECT_EQ(acceptMembershipRange(std::nullopt, now).start, today);
  EXPECT_EQ(acceptMembershipRange(foundation::DateTime::local(2027, 1, 1), now).start, today);
  EXPECT_EQ(acceptMembershipRange(foundation::DateTime::local(2001, 3, 4), now).start,
            foundation::DateTime::local(2001, 3, 4));
  EXPECT_EQ(acceptMembershipRange(std::nullopt, now).latest, today);
  EXPECT_EQ(acceptMembershipRange(std::nullopt, now).earliest, foundation::DateTime::local(1950, 1, 1));
  EXPECT_EQ(acceptMembershipRange(foundation::DateTime::local(1940, 1, 1), now).start,
            foundation::DateTime::local(1940, 1, 1))
      << "an earlier date is handed to the wheel as it is";
}

}  // namespace
}  // namespace halvoren
