// The kit's action menu: where it opens (at the pointer, or by a list's keyboard row), how its keys walk and
// choose its items (a disabled one passed by), and that Escape gives the keyboard back to the list.
#include "app/core/ui/menus/action_menu.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/list/list_key_focus.h"
#include "app/core/ui/list/list_row_model.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/core/ui/menus/glass_action_menu.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/core/ui/testing/row_menu_keys_testing.h"

#include "foundation/async/fake_clock.h"
#include "foundation/testing/settle_ui.h"
#include "foundation/testing/widget_keys.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

// Twenty rows of 60 px: "row-0" … "row-19".
class Rows : public ListRowModel {
 public:
  int rowCount() const override { return 20; }
  QString rowKey(int index) const override { return u"row-"_s + QString::number(index); }
  std::optional<int> indexOfKey(const QString& key) const override {
    bool ok = false;
    const int index = key.mid(4).toInt(&ok);
    if (!key.startsWith(u"row-"_s) || !ok || index < 0 || index >= rowCount()) return std::nullopt;
    return index;
  }
  std::optional<double> uniformRowHeight() const override { return 60; }
  double measure(int, double, const QWidget*) const override { return 60; }
  void paint(int, QPainter&, const ListRowPaint&) const override {}
};

class ActionMenuTest : public ::testing::Test {
 protected:
  ActionMenuTest() {
    setApplicationTheme(HalvorenTheme::light());
    setWidgetClock(&window_, &clock_);
    window_.resize(480, 640);
    list_ = new VirtualListView(&window_);
    list_->setObjectName(u"rows"_s);
    list_->setGeometry(window_.rect());
    list_->setModel(&rows_);
    list_->setFocusPolicy(Qt::StrongFocus);
    window_.show();
    QApplication::setActiveWindow(&window_);
    settle();
  }
  ~ActionMenuTest() override {
    for (ModalRoute* route = ModalRoute::top(&window_); route; route = ModalRoute::top(&window_))
      route->close();
    settle();
    list_->setModel(nullptr);
    clearApplicationTheme();
  }
  void settle() { foundation::testing::settleUi(clock_); }

  // Pin, Mute (not now), Archive, then Delete apart.
  ActionMenuItems items(const QString& row) {
    ActionMenuItems out;
    const auto note = [this, row](const char* what) {
      return [this, row, what] { chosen_.append(row + u":"_s + QString::fromLatin1(what)); };
    };
    out.actions = {
        {.icon = 0xE3E2, .label = u"Pin"_s, .onSelected = note("pin"), .key = u"menu-pin"_s},
        {.icon = 0xE30E,
         .label = u"Mute"_s,
         .onSelected = note("mute"),
         .enabled = false,
         .key = u"menu-mute"_s},
        {.icon = 0xE00E, .label = u"Archive"_s, .onSelected = note("archive"), .key = u"menu-archive"_s}};
    out.destructiveActions = {{.icon = 0xE4A6,
                               .label = u"Delete"_s,
                               .onSelected = note("delete"),
                               .destructive = true,
                               .key = u"menu-delete"_s}};
    return out;
  }
  GlassActionMenu* shownMenu() {
    return foundation::testing::findShownKey<GlassActionMenu>(window_, u"menu"_s);
  }

  foundation::FakeClock clock_;
  QWidget window_;
  Rows rows_;
  VirtualListView* list_ = nullptr;
  QStringList chosen_;
};

// At the pointer its corner is the pointer's; by a row it stands under the row, in from its left edge, or over
// the row where there is no room under it; and it is always moved inside the window.
TEST_F(ActionMenuTest, TheMenuStandsAtThePointerOrByTheRowInsideTheWindow) {
  const QSize size = GlassActionMenu(items(u"x"_s), u"probe"_s).sizeHint();
  struct Case {
    const char* what;
    std::function<ActionMenuAnchor()> anchor;
    QPoint corner;
  };
  const QList<Case> cases{
      {"at the pointer", [this] { return ActionMenuAnchor::pointer(window_.mapToGlobal(QPoint(40, 50))); },
       QPoint(40, 50)},
      {"at the pointer by the window's far corner",
       [this] { return ActionMenuAnchor::pointer(window_.mapToGlobal(QPoint(470, 630))); },
       QPoint(480 - 8 - size.width(), 640 - 8 - size.height())},
      {"under a row, 16 px in", [this] { return ActionMenuAnchor::row(&window_, QRectF(0, 100, 480, 60)); },
       QPoint(16, 160)},
      {"under a row, as far in as asked",
       [this] { return ActionMenuAnchor::row(&window_, QRectF(10, 100, 470, 60), 72); }, QPoint(82, 160)},
      {"over a row near the bottom",
       [this] { return ActionMenuAnchor::row(&window_, QRectF(0, 560, 480, 60)); },
       QPoint(16, 560 - size.height())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(openActionMenu(&window_, c.anchor(), items(u"x"_s), u"menu"_s), nullptr);
    settle();
    GlassActionMenu* menu = shownMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->mapTo(&window_, QPoint(0, 0)), c.corner);
    EXPECT_EQ(menu->size(), size);
    ModalRoute::top(&window_)->close();
    settle();
  }
  EXPECT_EQ(openActionMenu(&window_, ActionMenuAnchor::pointer({}), {}, u"menu"_s), nullptr)
      << "no items, no menu";
  EXPECT_TRUE(chosen_.isEmpty());
}

// From a list's keyboard row: the menu opens under the row, its keys walk the items that take a choice (the
// disabled Mute is passed by), Escape gives the keyboard back and Return runs the chosen item once.
TEST_F(ActionMenuTest, TheRowKeyboardOpensTheMenuAndItsKeysChoose) {
  new ListKeyFocus(list_, {.menu = [this](const QString& key) {
                     openActionMenu(list_, ActionMenuAnchor::listRow(list_, key), items(key), u"menu"_s);
                   }});
  testing::expectRowMenuKeys(window_, {.list = list_,
                                       .row = u"row-3"_s,
                                       .menu = u"menu"_s,
                                       .items = {u"menu-pin"_s, u"menu-archive"_s, u"menu-delete"_s},
                                       .settle = [this] { settle(); }});
  EXPECT_EQ(chosen_, QStringList{u"row-3:delete"_s});
  EXPECT_EQ(QApplication::focusWidget(), list_) << "the list has the keyboard after the choice";
}

// The pointer chooses as the keyboard does, and a disabled item is dimmed and takes no click.
TEST_F(ActionMenuTest, APressChoosesAnEnabledItemOnly) {
  openActionMenu(&window_, ActionMenuAnchor::pointer(window_.mapToGlobal(QPoint(20, 20))), items(u"row-1"_s),
                 u"menu"_s);
  settle();
  auto* mute = foundation::testing::findShownKey<GlassMenuRow>(window_, u"menu-mute"_s);
  auto* pin = foundation::testing::findShownKey<GlassMenuRow>(window_, u"menu-pin"_s);
  ASSERT_NE(mute, nullptr);
  ASSERT_NE(pin, nullptr);
  EXPECT_FALSE(mute->isEnabled());
  EXPECT_NE(mute->grab().toImage(), [&] {
    // The same row, enabled, as it would be drawn.
    GlassMenuRow enabled(mute->action());
    enabled.setEnabled(true);
    enabled.resize(mute->size());
    return enabled.grab().toImage();
  }()) << "a disabled item is drawn dimmed";
  QTest::mouseClick(mute, Qt::LeftButton, {}, mute->rect().center());
  settle();
  EXPECT_TRUE(chosen_.isEmpty());
  ASSERT_NE(shownMenu(), nullptr) << "the menu stays";
  QTest::mouseClick(pin, Qt::LeftButton, {}, pin->rect().center());
  settle();
  EXPECT_EQ(chosen_, QStringList{u"row-1:pin"_s});
  EXPECT_EQ(shownMenu(), nullptr);
}

}  // namespace
}  // namespace halvoren
