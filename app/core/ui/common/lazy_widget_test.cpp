#include "app/core/ui/common/lazy_widget.h"

#include "foundation/testing/settle_ui.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

TEST(LazyWidgetTest, NothingIsMadeUntilItIsShownAndThenOnlyOnce) {
  QWidget screen;
  int made = 0;
  LazyWidget<QPushButton> retry([&] {
    ++made;
    return new QPushButton(u"Retry"_s, &screen);
  });
  retry.setVisible(false);
  EXPECT_EQ(made, 0) << "hiding what was never made makes nothing";
  EXPECT_EQ(retry.built(), nullptr);
  EXPECT_FALSE(retry.isBuilt());

  QPushButton* first = retry.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(retry.get(), first);
  retry.setVisible(false);
  EXPECT_TRUE(first->isHidden());
  retry.setVisible(true);
  EXPECT_FALSE(first->isHidden());
  EXPECT_EQ(made, 1) << "made once, however often it is asked for";

  delete first;
  EXPECT_EQ(retry.built(), nullptr) << "the parent owns it";
  EXPECT_NE(retry.get(), nullptr);
  EXPECT_EQ(made, 2) << "made again once it is gone";
}

// A screen with a control above and below the late widget's place and one more control made after the
// screen's own (the side of a two-pane layout). The late page holds a button; Tab walks it in its place and a
// screen reader meets it between its neighbours.
TEST(LazyWidgetTest, AWidgetMadeLateTakesItsPlaceInTheTabOrderAndAmongItsSiblings) {
  enum class Place { layout, stack };
  for (const Place place : {Place::layout, Place::stack}) {
    SCOPED_TRACE(place == Place::layout ? "in a box layout" : "a page of a stack");
    QWidget window;
    window.resize(400, 300);
    auto* column = new QWidget(&window);
    auto* layout = new QVBoxLayout(column);
    auto* before = new QPushButton(u"Before"_s, column);
    layout->addWidget(before);
    auto* stack = place == Place::stack ? new QStackedWidget(column) : nullptr;
    if (stack) {
      auto* list = new QWidget(stack);
      stack->addWidget(list);
      layout->addWidget(stack);
    }
    const int slot = layout->count();
    auto* after = new QPushButton(u"After"_s, column);
    layout->addWidget(after);
    auto* side = new QPushButton(u"Side"_s, &window);
    side->move(300, 0);
    column->setGeometry(0, 0, 280, 300);

    QPushButton* retry = nullptr;
    LazyWidget<QWidget> errorPage([&]() -> QWidget* {
      auto* page = new QWidget(stack ? static_cast<QWidget*>(stack) : column);
      auto* pageLayout = new QVBoxLayout(page);
      retry = new QPushButton(u"Retry"_s, page);
      pageLayout->addWidget(retry);
      if (stack) {
        stack->addWidget(page);
      } else {
        layout->insertWidget(slot, page);
      }
      return page;
    });
    window.show();
    QApplication::setActiveWindow(&window);
    foundation::testing::settleUi();

    QWidget* page = errorPage.get();
    if (stack) stack->setCurrentWidget(page);
    page->show();
    foundation::testing::settleUi();

    before->setFocus();
    QStringList walked;
    for (int i = 0; i < 3; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
      walked << (focused ? focused->text() : u"(no button)"_s);
    }
    EXPECT_EQ(walked, (QStringList{u"Retry"_s, u"After"_s, u"Side"_s})) << "Tab meets Retry in its place";
    after->setFocus();
    QTest::keyClick(after, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), retry) << "and Shift+Tab from below";

    if (!stack) {
      QList<QWidget*> siblings;
      for (QObject* child : column->children())
        if (auto* w = qobject_cast<QWidget*>(child)) siblings.append(w);
      EXPECT_EQ(siblings, (QList<QWidget*>{before, page, after})) << "read between its neighbours";
    }
  }
}

}  // namespace
}  // namespace halvoren
