// tabWalkAgainstDrawn reads a window's controls as they are drawn (a column beside another read after it,
// rows top to bottom, left to right within a row) and finds a control made after the window showed walked
// last, until it takes its place in the Tab chain.
#include "app/core/ui/testing/tab_walk_drawn_testing.h"

#include "app/core/ui/common/tab_chain_place.h"

#include "foundation/testing/settle_ui.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace halvoren::testing {
namespace {

using namespace Qt::StringLiterals;

QPushButton* button(const char* name, QWidget* parent) {
  auto* made = new QPushButton(QString::fromLatin1(name), parent);
  made->setObjectName(QString::fromLatin1(name));
  made->setFocusPolicy(Qt::StrongFocus);
  return made;
}

// A rail of two buttons beside a column with a bar (Back, Menu on one row) over a body of rows.
struct Window {
  QWidget window;
  QWidget* rail = new QWidget(&window);
  QWidget* column = new QWidget(&window);
  QWidget* body = nullptr;
  QVBoxLayout* rows = nullptr;

  Window() {
    auto* sides = new QHBoxLayout(&window);
    sides->addWidget(rail);
    sides->addWidget(column);
    auto* railLayout = new QVBoxLayout(rail);
    railLayout->addWidget(button("rail-a", rail));
    railLayout->addWidget(button("rail-b", rail));
    auto* columnLayout = new QVBoxLayout(column);
    auto* bar = new QWidget(column);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->addWidget(button("bar-back", bar));
    barLayout->addWidget(button("bar-menu", bar));
    body = new QWidget(column);
    rows = new QVBoxLayout(body);
    columnLayout->addWidget(bar);
    columnLayout->addWidget(body);
    rows->addWidget(button("row-1", body));
    window.resize(600, 400);
    window.show();
    QApplication::setActiveWindow(&window);
    foundation::testing::settleUi();
  }
};

TEST(TabWalkAgainstDrawnTest, ReadsColumnsThenRowsThenLeftToRight) {
  Window w;
  // Given last made first: the order drawn is not the order given.
  QList<QWidget*> controls;
  for (QPushButton* control : w.window.findChildren<QPushButton*>()) controls.prepend(control);
  QStringList keys;
  for (QWidget* widget : inDrawnOrder(&w.window, controls)) keys << widget->objectName();
  EXPECT_EQ(keys, (QStringList{u"rail-a"_s, u"rail-b"_s, u"bar-back"_s, u"bar-menu"_s, u"row-1"_s}));
}

TEST(TabWalkAgainstDrawnTest, ARowMadeAfterShowIsFoundUntilItTakesItsPlace) {
  for (const bool placed : {false, true}) {
    SCOPED_TRACE(placed ? "placed" : "left where Qt puts it");
    Window w;
    // A row made after the window showed, drawn above the first: Qt walks it after the window's last control.
    QPushButton* fresh = button("row-0", w.body);
    w.rows->insertWidget(0, fresh);
    fresh->show();
    if (placed) takeTabChainPlace(fresh);
    foundation::testing::settleUi();
    const TabWalk walk = tabWalkAgainstDrawn(&w.window);
    const QStringList drawn = {u"rail-a"_s,   u"rail-b"_s, u"bar-back"_s,
                               u"bar-menu"_s, u"row-0"_s,  u"row-1"_s};
    EXPECT_EQ(walk.drawn, drawn);
    EXPECT_EQ(walk.inDrawnOrder(), placed) << walk.described().toStdString();
    if (!placed) {
      EXPECT_EQ(walk.walked, (QStringList{u"rail-a"_s, u"rail-b"_s, u"bar-back"_s, u"bar-menu"_s, u"row-1"_s,
                                          u"row-0"_s}));
    }
  }
}

}  // namespace
}  // namespace halvoren::testing
