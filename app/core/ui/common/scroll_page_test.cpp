#include "app/core/ui/common/scroll_page.h"

#include "app/core/ui/common/scroll_page_area.h"

#include "foundation/testing/settle_ui.h"

#include <QtGui/QAccessible>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

TEST(ScrollPageTest, ThePageShowsTheScreenThroughAndKeepsItsColumnCentredAndNarrow) {
  QWidget screen;
  screen.resize(1000, 400);
  const ScrollPage body =
      makeScrollPage(&screen, {.maxWidth = 600, .margins = {16, 8, 16, 24}, .spacing = 12});
  body.layout->addWidget(new QLabel(QStringLiteral("first"), body.column));
  body.layout->addWidget(new QLabel(QStringLiteral("second"), body.column));
  body.area->setGeometry(screen.rect());
  screen.show();
  QCoreApplication::processEvents();

  EXPECT_EQ(body.area->widget(), body.page);
  EXPECT_FALSE(body.page->autoFillBackground()) << "setWidget turns the filling on; the page turns it off";
  EXPECT_FALSE(body.area->viewport()->autoFillBackground());
  EXPECT_EQ(body.area->frameShape(), QFrame::NoFrame);
  EXPECT_EQ(body.area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(body.column->width(), 600);
  EXPECT_EQ(body.column->geometry().center().x(), body.page->rect().center().x()) << "centred";
  EXPECT_EQ(body.column->y(), 8);
  EXPECT_EQ(body.layout->spacing(), 12);
}

TEST(ScrollPageTest, ALaterPageHandedOverStaysUnfilled) {
  QWidget screen;
  QScrollArea* area = makeTransparentScrollArea(&screen);
  for (int round = 0; round < 2; ++round) {  // a screen that builds its page anew on each change
    const ScrollPage body = makeScrollColumn();
    delete area->takeWidget();
    setScrollPageWidget(area, body.page);
    EXPECT_EQ(area->widget(), body.page);
    EXPECT_FALSE(body.page->autoFillBackground()) << "round " << round;
  }
}

// A page of controls is reached through its controls, the area scrolling to each; a page to read only is
// one stop that the arrow keys scroll, read as a pane under the page's title; a page whose controls come
// later (a screen that loads) stops being a stop when they show; an empty page is no stop (a silent,
// nameless one) until it shows its text.
TEST(ScrollPageTest, TheAreaIsATabStopOnlyWhileItsPageHasNoControl) {
  struct Case {
    const char* what;
    bool controls;           // the page's column holds a button
    bool controlsLater;      // added after the page was shown
    bool textLater = false;  // the page is empty when shown and its text comes later
  };
  const std::vector<Case> cases = {
      {"a page of controls", true, false},
      {"a page to read", false, false},
      {"a page whose controls come once it has loaded", true, true},
      {"a page to read whose text comes once it has loaded", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget screen;
    screen.resize(400, 200);
    auto* before = new QPushButton(QStringLiteral("Back"), &screen);
    before->setGeometry(0, 0, 100, 30);
    const ScrollPage body = makeScrollPage(&screen);
    body.area->setGeometry(0, 40, 400, 160);
    auto addText = [&] {
      body.layout->addWidget(new QLabel(QStringLiteral("Terms of use"), body.column));
      for (int i = 0; i < 30; ++i) body.layout->addWidget(new QLabel(QStringLiteral("Line"), body.column));
    };
    // What the empty page holds: its column, hidden while there is nothing in it.
    body.column->setVisible(!c.textLater);
    if (!c.textLater) addText();
    QPushButton* accept = nullptr;
    auto addControl = [&] {
      accept = new QPushButton(QStringLiteral("Accept"), body.column);
      body.layout->addWidget(accept);
    };
    if (c.controls && !c.controlsLater) addControl();
    screen.show();
    QApplication::setActiveWindow(&screen);
    foundation::testing::settleUi();
    if (c.textLater) {
      EXPECT_EQ(body.area->focusPolicy(), Qt::NoFocus) << "no stop while the page shows nothing";
      before->setFocus();
      QTest::keyClick(before, Qt::Key_Tab);
      EXPECT_NE(QApplication::focusWidget(), body.area) << "Tab passes the empty page by";
      addText();
      body.column->show();
      foundation::testing::settleUi();
    }
    if (c.controlsLater) {
      EXPECT_EQ(body.area->focusPolicy(), Qt::StrongFocus) << "a stop while it shows nothing to act on";
      addControl();
      foundation::testing::settleUi();
    }

    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    if (c.controls) {
      EXPECT_EQ(QApplication::focusWidget(), accept) << "Tab goes on to the page's control";
      EXPECT_EQ(body.area->focusPolicy(), Qt::NoFocus);
      EXPECT_GT(body.area->verticalScrollBar()->value(), 0) << "the area shows the control that has the keys";
    } else {
      ASSERT_EQ(QApplication::focusWidget(), body.area) << "the page to read is a stop";
      QAccessibleInterface* node = QAccessible::queryAccessibleInterface(body.area);
      EXPECT_EQ(node->role(), QAccessible::Pane);
      EXPECT_EQ(node->text(QAccessible::Name), QStringLiteral("Terms of use"));
      QTest::keyClick(body.area, Qt::Key_Down);
      EXPECT_GT(body.area->verticalScrollBar()->value(), 0) << "the arrow key scrolls it";
      body.area->setAccessibleName(QStringLiteral("Terms"));
      EXPECT_EQ(node->text(QAccessible::Name), QStringLiteral("Terms")) << "a name of its own wins";
    }
  }
}

// A control cut by the area's lower edge: Tab to it scrolls it clear of the edge, a click on it scrolls nothing
// and lands (a scroll on the press would move the control from under the pointer before the release), both
// for a screen's page area and for an area that follows the focus in a part of its page only.
TEST(ScrollPageTest, TheKeyboardsFocusComesIntoViewAndAClickedControlStaysUnderThePointer) {
  struct Case {
    const char* what;
    bool pageArea;  // a ScrollPageArea; else a plain area following the focus within its page
  };
  for (const Case c :
       {Case{"a screen's page area", true}, Case{"an area following a part of its page", false}}) {
    SCOPED_TRACE(c.what);
    QWidget screen;
    screen.resize(400, 240);
    auto* before = new QPushButton(QStringLiteral("Back"), &screen);
    before->setGeometry(0, 0, 100, 30);
    QScrollArea* area = c.pageArea ? new ScrollPageArea(&screen) : new QScrollArea(&screen);
    area->setGeometry(0, 40, 400, 200);
    auto* page = new QWidget;
    page->resize(380, 1000);
    auto* near = new QPushButton(QStringLiteral("Sign up"), page);
    // Cut by the area's lower edge: the focus brings it into view with a margin below it.
    near->setGeometry(10, 200 - 15, 200, 30);
    area->setWidget(page);
    if (!c.pageArea) {
      area->setFocusPolicy(Qt::NoFocus);  // Tab goes straight to the page's control, as in a sheet
      followKeyboardFocus(area, {0, 50}, page);
    }
    screen.show();
    QApplication::setActiveWindow(&screen);
    foundation::testing::settleUi();
    ASSERT_EQ(area->verticalScrollBar()->value(), 0);

    int clicks = 0;
    QObject::connect(near, &QPushButton::clicked, [&clicks] { ++clicks; });
    const QPoint centre = near->rect().center();
    QTest::mousePress(near, Qt::LeftButton, {}, centre);
    EXPECT_EQ(QApplication::focusWidget(), near) << "the press gives the control the focus";
    EXPECT_EQ(area->verticalScrollBar()->value(), 0)
        << "the press scrolled the control from under the pointer";
    QTest::mouseRelease(near, Qt::LeftButton, {}, centre);
    EXPECT_EQ(clicks, 1) << "the click was lost";

    before->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), near);
    EXPECT_GT(area->verticalScrollBar()->value(), 0) << "the control Tab moved to stays by the edge";
  }
}

}  // namespace
}  // namespace halvoren
