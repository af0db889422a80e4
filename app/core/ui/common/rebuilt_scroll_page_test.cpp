#include "app/core/ui/common/rebuilt_scroll_page.h"

#include "foundation/testing/run_async.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

namespace halvoren {
namespace {

// A page rebuilt from a handler of a button on the page it replaces: the old page is gone from the screen
// at once (two pages never show together) and deleted once the handler returned, and the centred view sits
// a third of the way down.
TEST(RebuiltScrollPageTest, APageRebuiltFromItsOwnButtonLeavesAtOnceAndIsDeletedAfterTheHandler) {
  QWidget screen;
  screen.resize(400, 600);
  auto* layout = new QVBoxLayout(&screen);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* body = new RebuiltScrollPage({.maxWidth = 300, .margins = {0, 0, 0, 0}, .spacing = 0}, &screen);
  layout->addWidget(body);

  ScrollPage first = body->begin(false);
  auto* button = new QPushButton(QStringLiteral("again"), first.column);
  first.layout->addWidget(button);
  body->end();
  QPointer<QScrollArea> firstArea = first.area;
  QPointer<QWidget> inner;
  bool handlerSawOldAlive = false;
  QObject::connect(button, &QPushButton::clicked, body, [&] {
    const ScrollPage next = body->begin(true);
    handlerSawOldAlive = !firstArea.isNull();  // still alive while its handler runs
    inner = new QWidget(next.column);
    inner->setFixedHeight(60);
    next.layout->addWidget(inner);
    body->end();
  });
  screen.show();
  foundation::testing::settleUi();

  button->click();
  EXPECT_TRUE(handlerSawOldAlive);
  ASSERT_FALSE(firstArea.isNull()) << "deleted inside the handler that asked for the new page";
  EXPECT_FALSE(firstArea->isVisible());
  EXPECT_EQ(firstArea->parent(), nullptr) << "still on the screen beside the new page";
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(firstArea.isNull()) << "the old page is never deleted";
  foundation::testing::settleUi();  // the new page laid out

  ASSERT_FALSE(inner.isNull());
  const QList<QScrollArea*> areas = body->findChildren<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_EQ(areas.size(), 1);
  const int viewport = areas.first()->viewport()->height();
  const int top = inner->mapTo(areas.first()->viewport(), QPoint(0, 0)).y();
  EXPECT_NEAR(top, (viewport - 60) / 3, 2) << "one stretch above, two below";
}

// A page rebuilt from a switch's own press (a settings screen that builds every row again on each change)
// keeps the keyboard on that switch, by its name, without handing it to any other control in between (a
// screen reader would announce that one), and opens scrolled where the old page was.
TEST(RebuiltScrollPageTest, TheKeyboardStaysOnTheControlThatRebuiltThePageAndThePageKeepsItsScroll) {
  QWidget screen;
  screen.resize(400, 300);
  auto* layout = new QVBoxLayout(&screen);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* outside = new QPushButton(QStringLiteral("first control of the window"), &screen);
  layout->addWidget(outside);
  auto* body = new RebuiltScrollPage({.maxWidth = 300, .margins = {0, 0, 0, 0}, .spacing = 0}, &screen);
  layout->addWidget(body);

  int builds = 0;
  std::function<void()> build = [&] {
    const ScrollPage page = body->begin(false);
    ++builds;
    for (int i = 0; i < 12; ++i) {
      // Each row a named frame around its switch, as the kit's rows are.
      auto* row = new QWidget(page.column);
      row->setObjectName(QStringLiteral("row-%1").arg(i));
      row->setFixedHeight(80);
      auto* rowLayout = new QVBoxLayout(row);
      auto* toggle = new QPushButton(QStringLiteral("switch %1").arg(i), row);
      rowLayout->addWidget(toggle);
      QObject::connect(toggle, &QPushButton::clicked, body, [&] { build(); });
      page.layout->addWidget(row);
    }
    body->end();
  };
  build();
  screen.show();
  foundation::testing::settleUi();
  auto* area = body->findChild<QScrollArea*>();
  ASSERT_NE(area, nullptr);
  area->verticalScrollBar()->setValue(400);
  QPushButton* pressed = body->findChild<QWidget*>(QStringLiteral("row-7"))->findChild<QPushButton*>();
  pressed->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(pressed->hasFocus());

  QStringList focusedOnTheWay;
  // Disconnected before the list goes: the window's end moves the focus too.
  const QMetaObject::Connection watch =
      QObject::connect(qApp, &QApplication::focusChanged, body, [&](QWidget*, QWidget* now) {
        auto* button = qobject_cast<QPushButton*>(now);
        focusedOnTheWay << (button ? button->text() : QStringLiteral("(not a switch)"));
      });
  QTest::keyClick(pressed, Qt::Key_Space);
  QObject::disconnect(watch);
  ASSERT_EQ(builds, 2);
  QWidget* focused = QApplication::focusWidget();
  ASSERT_NE(focused, nullptr);
  EXPECT_NE(focused, pressed) << "the switch of the new page, not the old one";
  EXPECT_TRUE(body->isAncestorOf(focused));
  EXPECT_EQ(focused->parentWidget()->objectName(), QStringLiteral("row-7"))
      << "the keyboard went to " << focused->objectName().toStdString();
  for (const QString& name : focusedOnTheWay)
    EXPECT_EQ(name, QStringLiteral("switch 7")) << "the keyboard passed through another control on the way";
  foundation::testing::settleUi();
  auto* newArea = body->findChild<QScrollArea*>();
  EXPECT_EQ(newArea->verticalScrollBar()->value(), 400) << "the new page opens at the top";
}

}  // namespace
}  // namespace halvoren
