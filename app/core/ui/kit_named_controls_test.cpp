// The kit's pieces are read by a name and a role a screen reader can speak even where a screen gives them
// none: a screen that takes the keyboard under its top bar or with chrome of its own, a list or a page to
// read in such a screen, a switch that ends a form row, a text not filled yet, the strip of a scrolling
// segmented bar, a page that shows nothing and a progress bar. Each case is a small screen holding the
// piece as screens hold it.
#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/halvoren_switch.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/feedback/halvoren_progress_bar.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/inputs/halvoren_segmented_bar.h"
#include "app/core/ui/list/list_row_model.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/core/ui/testing/accessibility_tree_testing.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/core/ui/toolbars/halvoren_top_bar.h"
#include "app/core/ui/toolbars/screen_pane_accessible.h"

#include "foundation/async/fake_clock.h"
#include "foundation/testing/settle_ui.h"

#include <QtGui/QAccessible>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

// Two rows of 40 px read as "Amazing grace" and "Be thou my vision".
class SongRows : public ListRowModel {
 public:
  int rowCount() const override { return 2; }
  QString rowKey(int index) const override { return u"song-"_s + QString::number(index); }
  std::optional<int> indexOfKey(const QString& key) const override {
    if (key == u"song-0"_s) return 0;
    if (key == u"song-1"_s) return 1;
    return std::nullopt;
  }
  std::optional<double> uniformRowHeight() const override { return 40; }
  double measure(int, double, const QWidget*) const override { return 40; }
  void paint(int, QPainter&, const ListRowPaint&) const override {}
  QString accessibleText(int index, double, const QWidget*) const override {
    return index == 0 ? u"Amazing grace"_s : u"Be thou my vision"_s;
  }
};

// The screen's pushed-screen bar titled `title`.
void addAppBar(QWidget* screen, const QString& title) {
  auto* bar = new HalvorenAppBar(screen);
  bar->topBar()->setTitle(title);
  screen->layout()->addWidget(bar);
}

struct Case {
  const char* what;
  // Fills `screen` (which has a column layout) and returns the piece to read.
  std::function<QWidget*(QWidget* screen)> build;
  QAccessible::Role role;  // NoRole: the piece is not read at all
  QString name;
  // A change after it showed, and the name read then (none: the case has no second step).
  std::function<void(QWidget* piece)> change = nullptr;
  QString nameAfter = {};
};

class KitNamedControlsTest : public ::testing::Test {
 protected:
  KitNamedControlsTest() {
    setApplicationTheme(HalvorenTheme::light());
    setWidgetClock(&window_, &clock_);
    window_.resize(480, 640);
    new QVBoxLayout(&window_);
    window_.show();
  }
  ~KitNamedControlsTest() override { clearApplicationTheme(); }

  foundation::FakeClock clock_;
  SongRows rows_;
  QWidget window_;
};

TEST_F(KitNamedControlsTest, EachPieceIsReadByANameItsScreenShows) {
  const std::vector<Case> cases = {
      {"a screen that takes the keyboard (its Escape and F5) under the kit's app bar",
       [](QWidget* screen) {
         screen->setFocusPolicy(Qt::StrongFocus);
         addAppBar(screen, u"Calendar sync"_s);
         return screen;
       },
       QAccessible::Pane, u"Calendar sync"_s,
       [](QWidget* screen) { screen->findChild<HalvorenAppBar*>()->topBar()->setTitle(u"Sync"_s); },
       u"Sync"_s},
      {"a screen that takes the keyboard under an app bar without a title yet",
       [](QWidget* screen) {
         screen->setFocusPolicy(Qt::StrongFocus);
         addAppBar(screen, QString());
         screen->layout()->addWidget(
             new KitLabel(u"Nothing to open"_s, TextStyles::body, labelColor(true), screen));
         return screen;
       },
       QAccessible::Pane, u"Nothing to open"_s,
       [](QWidget* screen) { screen->findChild<HalvorenAppBar*>()->topBar()->setTitle(u"Sunday"_s); },
       u"Sunday"_s},
      {"a home screen that takes the keyboard by a click under the kit's top bar",
       [](QWidget* screen) {
         screen->setFocusPolicy(Qt::ClickFocus);
         screen->layout()->addWidget(new HalvorenTopBar(u"Ideas"_s, screen));
         return screen;
       },
       QAccessible::Pane, u"Ideas"_s},
      {"a screen with chrome of its own that takes the keyboard, named before it is placed",
       [](QWidget* screen) {
         // As a builder makes it: without a parent, named (and so read) in its constructor.
         auto* viewer = new QWidget;
         viewer->setFocusPolicy(Qt::StrongFocus);
         setAccessibleScreenPane(viewer);
         viewer->setAccessibleName(u"Photos and videos"_s);
         QAccessible::queryAccessibleInterface(viewer);
         viewer->setParent(screen);
         (new QVBoxLayout(viewer))
             ->addWidget(new KitLabel(u"Anna Petrova"_s, TextStyles::body, labelColor(true), viewer));
         screen->layout()->addWidget(viewer);
         return viewer;
       },
       QAccessible::Pane, u"Photos and videos"_s},
      {"a list without a name of its own in a screen under a bar",
       [this](QWidget* screen) {
         screen->layout()->addWidget(new HalvorenTopBar(u"Songs"_s, screen));
         auto* list = new VirtualListView(screen);
         list->setModel(&rows_);
         screen->layout()->addWidget(list);
         return list;
       },
       QAccessible::List, u"Songs"_s},
      {"a page to read that shows no text of its own, in a screen under a bar",
       [](QWidget* screen) {
         addAppBar(screen, u"Event"_s);
         const ScrollPage page = makeScrollPage(screen);
         auto* picture = new QWidget(page.column);
         picture->setMinimumHeight(200);
         page.layout->addWidget(picture);
         screen->layout()->addWidget(page.area);
         return page.area;
       },
       QAccessible::Pane, u"Event"_s},
      {"a switch that ends a form row",
       [](QWidget* screen) {
         auto* row = new HalvorenFormRow(u"Create a group chat"_s, screen);
         auto* toggle = new HalvorenSwitch;
         toggle->setOnChanged([toggle](bool on) { toggle->setOn(on); });
         row->setValueWidget(toggle);
         row->setOnTap([] {});
         screen->layout()->addWidget(row);
         return toggle;
       },
       QAccessible::CheckBox, u"Create a group chat"_s,
       [](QWidget* toggle) {
         static_cast<HalvorenFormRow*>(toggle->parentWidget())->setTitle(u"Group chat"_s);
       },
       u"Group chat"_s},
      {"a text not filled yet",
       [](QWidget* screen) {
         auto* label = new KitLabel(QString(), TextStyles::body, labelColor(false), screen);
         screen->layout()->addWidget(label);
         return label;
       },
       QAccessible::NoRole, QString(),
       [](QWidget* label) { static_cast<KitLabel*>(label)->setText(u"Maintenance in progress"_s); },
       u"Maintenance in progress"_s},
      {"the strip of a scrolling segmented bar, whose tabs are the stops",
       [](QWidget* screen) {
         auto* bar = new HalvorenSegmentedBar(
             {{.label = u"All"_s}, {.label = u"Unread"_s}, {.label = u"Groups"_s}}, 0, [](int) {}, screen);
         bar->setScrollable(true);
         bar->setScrollKey(u"folders"_s);
         screen->layout()->addWidget(bar);
         return bar->tab(0);
       },
       QAccessible::PageTab, u"All"_s},
      {"a page that shows nothing",
       [](QWidget* screen) {
         const ScrollPage page = makeScrollPage(screen);
         page.column->hide();
         screen->layout()->addWidget(page.area);
         return page.area;
       },
       QAccessible::Pane, QString()},
      {"a progress bar above its status line",
       [](QWidget* screen) {
         auto* bar = new HalvorenProgressBar(screen);
         bar->setValue(0.25);
         screen->layout()->addWidget(bar);
         screen->layout()->addWidget(
             new KitLabel(u"Downloading 12 KB of 48 KB"_s, TextStyles::footnote, labelColor(false), screen));
         return bar;
       },
       QAccessible::ProgressBar, u"Downloading 12 KB of 48 KB"_s,
       [](QWidget* bar) {
         bar->parentWidget()->findChild<KitLabel*>()->setText(u"Downloading 36 KB of 48 KB"_s);
       },
       u"Downloading 36 KB of 48 KB"_s},
      {"a running progress bar with no text beside it, in a screen under a bar",
       [](QWidget* screen) {
         addAppBar(screen, u"Updates"_s);
         auto* holder = new QWidget(screen);
         auto* bar = new HalvorenProgressBar(holder);
         (new QVBoxLayout(holder))->addWidget(bar);
         screen->layout()->addWidget(holder);
         return bar;
       },
       QAccessible::ProgressBar, u"Updates"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* screen = new QWidget(&window_);
    screen->setObjectName(u"screen"_s);
    new QVBoxLayout(screen);
    window_.layout()->addWidget(screen);
    QWidget* piece = c.build(screen);
    screen->show();
    foundation::testing::settleUi(clock_);
    EXPECT_EQ(testing::badlyReadControls(&window_), QStringList());
    const auto read = [&] {
      const QList<testing::AccessibleNode> tree = testing::accessibleTree(&window_);
      const auto node = std::find_if(tree.begin(), tree.end(),
                                     [piece](const testing::AccessibleNode& n) { return n.widget == piece; });
      return node == tree.end() ? std::optional<testing::AccessibleNode>() : std::optional(*node);
    };
    const std::optional<testing::AccessibleNode> node = read();
    if (c.role == QAccessible::NoRole) {
      EXPECT_FALSE(node) << "not read at all";
    } else {
      EXPECT_TRUE(node) << "read";
      if (node) {
        EXPECT_EQ(node->role, c.role);
        EXPECT_EQ(node->name, c.name);
      }
    }
    if (c.change) {
      c.change(piece);
      foundation::testing::settleUi(clock_);
      const std::optional<testing::AccessibleNode> after = read();
      ASSERT_TRUE(after) << "read after the change";
      EXPECT_EQ(after->name, c.nameAfter);
      EXPECT_EQ(testing::badlyReadControls(&window_), QStringList());
    }
    delete screen;
  }
}

}  // namespace
}  // namespace halvoren
