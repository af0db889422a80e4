#include "app/core/ui/common/scroll_page.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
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

}  // namespace
}  // namespace halvoren
