#include "app/core/ui/common/rebuilt_scroll_page.h"

#include "foundation/testing/run_async.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace halvoren
