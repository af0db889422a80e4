#include "app/main/app_shortcuts.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/screen_find.h"
#include "app/core/ui/list/pull_to_refresh.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/overlay/modal_route.h"

#include "foundation/async/fake_clock.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

// A window whose root view shows a list and its detail side by side, each a screen with its own refresh (F5
// inside it) and search, and a field of the root view outside both (the rail's place).
class AppShortcutsTest : public ::testing::Test {
 protected:
  AppShortcutsTest() {
    setApplicationTheme(HalvorenTheme::light());
    window_ = new QWidget;
    window_->resize(900, 600);
    setWidgetClock(window_, &clock_);
    root_ = new QWidget(window_);
    root_->setGeometry(0, 0, 900, 600);
    list_ = screen(0, &listRefreshes_, &listFinds_);
    detail_ = screen(500, &detailRefreshes_, &detailFinds_);
    field_ = new QLineEdit(root_);
    field_->setGeometry(0, 560, 80, 30);
    installStandardShortcuts(container_, root_);
    window_->show();
    QApplication::setActiveWindow(window_);
  }
  ~AppShortcutsTest() override {
    delete window_;
    foundation::testing::settleUi();
    clearApplicationTheme();
  }

  QWidget* screen(int x, int* refreshes, int* finds) {
    auto* page = new QWidget(root_);
    page->setGeometry(x, 0, 400, 550);
    auto* pull = new PullToRefresh(page);
    pull->setGeometry(page->rect());
    pull->setShortcutScope(page);
    pull->setOnRefresh(PullToRefresh::atOnce([refreshes] { ++*refreshes; }));
    auto* inside = new QLineEdit(page);
    inside->setObjectName(QStringLiteral("inside"));
    inside->setGeometry(10, 10, 100, 30);
    setScreenFind(page, [finds] { ++*finds; });
    return page;
  }
  QWidget* inside(QWidget* page) { return page->findChild<QWidget*>(QStringLiteral("inside")); }

  foundation::FakeClock clock_;
  foundation::ProviderContainer container_;
  QWidget* window_;
  QWidget* root_;
  QWidget* list_;
  QWidget* detail_;
  QLineEdit* field_;
  int listRefreshes_ = 0;
  int detailRefreshes_ = 0;
  int listFinds_ = 0;
  int detailFinds_ = 0;
};

// F5 and Ctrl+F go to the screen that holds the focus; from anywhere else (the rail, no focus) to the screen in
// front: the detail beside the list.
TEST_F(AppShortcutsTest, F5AndCtrlFReachTheScreenInFrontWhereverTheFocusIs) {
  struct Case {
    const char* from;
    QWidget* focus;
    int list;
    int detail;
  };
  const Case cases[] = {
      {"a field of the list", inside(list_), 1, 0},
      {"a field of the detail", inside(detail_), 0, 1},
      {"a field outside both screens", field_, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    listRefreshes_ = detailRefreshes_ = listFinds_ = detailFinds_ = 0;
    c.focus->setFocus();
    QTest::keyClick(c.focus, Qt::Key_F5);
    foundation::testing::settleUi();
    EXPECT_EQ(listRefreshes_, c.list);
    EXPECT_EQ(detailRefreshes_, c.detail);
    QTest::keyClick(c.focus, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(listFinds_, c.list);
    EXPECT_EQ(detailFinds_, c.detail);
  }
}

// Ctrl+W closes the sheet on top (the newest of two), and Ctrl+Q closes the window.
TEST_F(AppShortcutsTest, CtrlWClosesTheTopSheetAndCtrlQTheWindow) {
  auto* first =
      new ModalRoute(new QWidget, [](QWidget* c, QSize area) { c->setGeometry(QRect(QPoint(), area)); });
  first->open(AppOverlay::of(root_));
  auto* second =
      new ModalRoute(new QWidget, [](QWidget* c, QSize area) { c->setGeometry(QRect(QPoint(), area)); });
  second->open(AppOverlay::of(root_));
  const auto firstResult = first->result();
  const auto secondResult = second->result();
  field_->setFocus();
  QTest::keyClick(field_, Qt::Key_W, Qt::ControlModifier);
  foundation::testing::settleUi();
  EXPECT_TRUE(secondResult.isReady()) << "the top sheet closed";
  EXPECT_FALSE(firstResult.isReady()) << "the one under it stays";
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : root_, Qt::Key_W,
                  Qt::ControlModifier);
  foundation::testing::settleUi();
  EXPECT_TRUE(firstResult.isReady());

  QPointer<QWidget> window = window_;
  window_->setAttribute(Qt::WA_DeleteOnClose);
  field_->setFocus();
  QTest::keyClick(field_, Qt::Key_Q, Qt::ControlModifier);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull()) << "the window closed";
  window_ = nullptr;
}

}  // namespace
}  // namespace halvoren
