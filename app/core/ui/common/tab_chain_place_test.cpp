#include "app/core/ui/common/tab_chain_place.h"

#include "app/core/ui/common/rebuilt_scroll_page.h"

#include "foundation/testing/settle_ui.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

// The names of the controls Tab (or Shift+Tab) reaches from `from`, one per press, as a person walks them.
QStringList walk(QWidget* from, int presses, bool forward = true) {
  from->setFocus(Qt::TabFocusReason);
  QStringList names;
  for (int i = 0; i < presses; ++i) {
    QWidget* focused = QApplication::focusWidget();
    if (!focused) return names << u"(nothing)"_s;
    QTest::keyClick(focused, forward ? Qt::Key_Tab : Qt::Key_Backtab);
    focused = QApplication::focusWidget();
    names << (focused ? focused->objectName() : u"(nothing)"_s);
  }
  return names;
}

QPushButton* button(const QString& name, QWidget* parent) {
  auto* b = new QPushButton(name, parent);
  b->setObjectName(name);
  return b;
}

// The part of a page made after its window: two buttons in a box.
QWidget* twoButtons(const QString& prefix, QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(prefix + u"box"_s);
  auto* layout = new QVBoxLayout(box);
  layout->addWidget(button(prefix + u"1"_s, box));
  layout->addWidget(button(prefix + u"2"_s, box));
  return box;
}

// A window of a top control, a column of "before", the late part's place and "after", and a side control
// made after the column (the other pane of a two-pane window). Each case puts the late part in its place as
// one of the client's screens does, after the window has been built and shown.
TEST(TabChainPlaceTest, APartMadeOrPutBackLateIsWalkedInItsPlaceByTabAndShiftTabAndReadThere) {
  struct Case {
    const char* what;
    bool firstInWindow;  // no control before the late part
    // Puts the late part into `layout` at `slot`; returns the widget that now stands there.
    std::function<QWidget*(QWidget* column, QVBoxLayout* layout, int slot, QWidget* elsewhere)> put;
  };
  const Case cases[] = {
      {"made in its parent and inserted in its layout", false,
       [](QWidget* column, QVBoxLayout* layout, int slot, QWidget*) {
         QWidget* part = twoButtons(u"late-"_s, column);
         layout->insertWidget(slot, part);
         return part;
       }},
      {"made without a parent and taken in by its layout", false,
       [](QWidget*, QVBoxLayout* layout, int slot, QWidget*) {
         QWidget* part = twoButtons(u"late-"_s, nullptr);
         layout->insertWidget(slot, part);
         return part;
       }},
      {"brought back from outside the window", false,
       [](QWidget* column, QVBoxLayout* layout, int slot, QWidget* elsewhere) {
         QWidget* part = twoButtons(u"late-"_s, elsewhere);
         part->setParent(column);
         layout->insertWidget(slot, part);
         return part;
       }},
      {"the first controls of the window", true,
       [](QWidget* column, QVBoxLayout* layout, int slot, QWidget*) {
         QWidget* part = twoButtons(u"late-"_s, column);
         layout->insertWidget(slot, part);
         return part;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget elsewhere;
    QWidget window;
    window.resize(400, 400);
    auto* outer = new QVBoxLayout(&window);
    if (!c.firstInWindow) outer->addWidget(button(u"top"_s, &window));
    auto* column = new QWidget(&window);
    auto* layout = new QVBoxLayout(column);
    if (!c.firstInWindow) layout->addWidget(button(u"before"_s, column));
    const int slot = layout->count();
    layout->addWidget(button(u"after"_s, column));
    outer->addWidget(column);
    outer->addWidget(button(u"side"_s, &window));
    window.show();
    QApplication::setActiveWindow(&window);
    foundation::testing::settleUi();

    QWidget* part = c.put(column, layout, slot, &elsewhere);
    takeTabChainPlace(part);
    part->show();
    foundation::testing::settleUi();

    const QStringList order =
        c.firstInWindow ? QStringList{u"late-1"_s, u"late-2"_s, u"after"_s, u"side"_s}
                        : QStringList{u"top"_s, u"before"_s, u"late-1"_s, u"late-2"_s, u"after"_s, u"side"_s};
    QWidget* first = window.findChild<QWidget*>(order.first());
    EXPECT_EQ(walk(first, int(order.size())), order.mid(1) + order.mid(0, 1)) << "Tab, round the window";
    QStringList backwards = order;
    std::reverse(backwards.begin(), backwards.end());
    EXPECT_EQ(walk(first, int(order.size()), false), backwards) << "Shift+Tab, round the window";

    QStringList read;
    for (QObject* child : column->children())
      if (auto* w = qobject_cast<QWidget*>(child)) read << w->objectName();
    EXPECT_EQ(read, c.firstInWindow ? (QStringList{u"late-box"_s, u"after"_s})
                                    : (QStringList{u"before"_s, u"late-box"_s, u"after"_s}))
        << "a screen reader reads the part between its neighbours";
  }
}

// The kit's page that is built again for each view it shows (a form after each change, a settings list):
// Tab walks the new page as it walked the old one, between the window's controls before and after it.
TEST(TabChainPlaceTest, APageBuiltAgainIsWalkedAsThePageBeforeIt) {
  QWidget window;
  window.resize(400, 500);
  auto* outer = new QVBoxLayout(&window);
  outer->addWidget(button(u"top"_s, &window));
  auto* body = new RebuiltScrollPage({.maxWidth = 300}, &window);
  outer->addWidget(body);
  const auto build = [body](int version) {
    const ScrollPage page = body->begin(false);
    page.layout->addWidget(twoButtons(u"v"_s + QString::number(version) + u"-"_s, page.column));
    body->end();
  };
  build(1);
  outer->addWidget(button(u"side"_s, &window));
  window.show();
  QApplication::setActiveWindow(&window);
  foundation::testing::settleUi();

  QWidget* top = window.findChild<QWidget*>(u"top"_s);
  const QStringList walkedBefore = walk(top, 4);
  EXPECT_EQ(walkedBefore, (QStringList{u"v1-1"_s, u"v1-2"_s, u"side"_s, u"top"_s}));
  for (int version = 2; version <= 3; ++version) {
    SCOPED_TRACE(version);
    build(version);
    foundation::testing::settleUi();
    QStringList expected = walkedBefore;
    expected.replaceInStrings(u"v1-"_s, u"v"_s + QString::number(version) + u"-"_s);
    EXPECT_EQ(walk(top, 4), expected) << "Tab meets the new page where the old one was";
    EXPECT_EQ(walk(top, 4, false), (QStringList{u"side"_s, expected[1], expected[0], u"top"_s}))
        << "and Shift+Tab";
  }
}

// A page kept hidden beside the form (a form's loading or failure page, in a stack with the form), whose button
// was made after the form's Submit and so stands past it in the Tab chain: a field of the form built again
// takes its place among the form's controls, not after that hidden button (it was walked after Submit, and
// Shift+Tab from the first field went to Submit).
TEST(TabChainPlaceTest, AStopHiddenOnPurposeIsNoNeighbourOfAPartBuiltAgain) {
  QWidget window;
  window.resize(400, 500);
  auto* outer = new QVBoxLayout(&window);
  outer->addWidget(button(u"top"_s, &window));
  auto* failure = new QWidget(&window);
  outer->addWidget(failure);
  auto* form = new QWidget(&window);
  auto* fields = new QVBoxLayout(form);
  fields->addWidget(button(u"field-1"_s, form));
  fields->addWidget(button(u"submit"_s, form));
  outer->addWidget(form);
  window.show();
  QApplication::setActiveWindow(&window);
  foundation::testing::settleUi();
  (new QVBoxLayout(failure))->addWidget(button(u"retry"_s, failure));
  failure->hide();
  foundation::testing::settleUi();

  QWidget* old = window.findChild<QWidget*>(u"field-1"_s);
  QWidget* again = button(u"field-2"_s, form);
  fields->insertWidget(fields->indexOf(old), again);
  takeTabChainPlace(again);
  delete old;
  foundation::testing::settleUi();

  QWidget* top = window.findChild<QWidget*>(u"top"_s);
  EXPECT_EQ(walk(top, 3), (QStringList{u"field-2"_s, u"submit"_s, u"top"_s}));
  EXPECT_EQ(walk(again, 1, false), QStringList{u"top"_s}) << "Shift+Tab from the field built again";
}

// A screen built before it is shown in the client's window, whose first controls (a bar's Back) are made
// after the rest of it, as a screen gives its bar a button on its first render: once the screen joins the
// window, Tab walks those controls first, before the screen's other controls, not after them.
TEST(TabChainPlaceTest, TheFirstControlsOfAScreenBuiltApartStayFirstOnceItJoinsItsWindow) {
  QWidget window;
  window.resize(400, 500);
  auto* outer = new QVBoxLayout(&window);
  outer->addWidget(button(u"top"_s, &window));
  window.show();
  QApplication::setActiveWindow(&window);
  foundation::testing::settleUi();

  auto* screen = new QWidget;
  auto* column = new QVBoxLayout(screen);
  auto* bar = new QWidget(screen);
  new QVBoxLayout(bar);
  column->addWidget(bar);
  column->addWidget(button(u"after"_s, screen));
  QWidget* part = twoButtons(u"late-"_s, bar);
  bar->layout()->addWidget(part);
  takeTabChainPlace(part);
  outer->addWidget(screen);
  outer->addWidget(button(u"side"_s, &window));
  screen->show();
  foundation::testing::settleUi();

  const QStringList order = {u"top"_s, u"late-1"_s, u"late-2"_s, u"after"_s, u"side"_s};
  QWidget* top = window.findChild<QWidget*>(u"top"_s);
  EXPECT_EQ(walk(top, int(order.size())), order.mid(1) + order.mid(0, 1)) << "Tab, round the window";
  QStringList backwards = order;
  std::reverse(backwards.begin(), backwards.end());
  EXPECT_EQ(walk(top, int(order.size()), false), backwards) << "Shift+Tab, round the window";
}

// A field as the kit's text fields are made: a frame that takes no focus itself and hands it to its editor.
QWidget* field(const QString& name, QWidget* parent) {
  auto* frame = new QWidget(parent);
  auto* layout = new QVBoxLayout(frame);
  auto* editor = new QLineEdit(frame);
  editor->setObjectName(name);
  layout->addWidget(editor);
  frame->setFocusProxy(editor);
  return frame;
}

// A form's page not yet shown: its fields made in order, each placed as it is made, then its Submit, then the
// fields made again and placed (as a form does when it learns its window's language on joining it). Once
// shown, Tab walks the fields, Submit and on round the window, never back from Submit into the fields.
TEST(TabChainPlaceTest, FieldsPlacedOnAPageNotYetShownLeaveNoLoopPastTheLastControl) {
  QWidget window;
  window.resize(400, 500);
  auto* outer = new QVBoxLayout(&window);
  outer->addWidget(button(u"top"_s, &window));
  window.show();
  QApplication::setActiveWindow(&window);
  foundation::testing::settleUi();

  auto* page = new QWidget(&window);
  auto* column = new QVBoxLayout(page);
  column->addWidget(button(u"back"_s, page));
  auto* fields = new QWidget(page);
  auto* fieldsLayout = new QVBoxLayout(fields);
  column->addWidget(fields);
  const auto makeFields = [&] {
    for (QWidget* old : fields->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) delete old;
    for (int i = 1; i <= 3; ++i) {
      auto* host = new QWidget(fields);
      auto* hostLayout = new QVBoxLayout(host);
      fieldsLayout->addWidget(host);
      hostLayout->addWidget(field(u"field-"_s + QString::number(i), host));
      takeTabChainPlace(host);
    }
  };
  makeFields();
  column->addWidget(button(u"submit"_s, page));
  makeFields();
  outer->addWidget(page);
  page->show();
  foundation::testing::settleUi();

  const QStringList order = {u"top"_s, u"back"_s, u"field-1"_s, u"field-2"_s, u"field-3"_s, u"submit"_s};
  EXPECT_EQ(walk(window.findChild<QWidget*>(u"top"_s), int(order.size())), order.mid(1) + order.mid(0, 1))
      << "Tab, round the window";
  QStringList backwards = order;
  std::reverse(backwards.begin(), backwards.end());
  EXPECT_EQ(walk(window.findChild<QWidget*>(u"top"_s), int(order.size()), false), backwards)
      << "Shift+Tab, round the window";
}

// A part made late whose first control is a field that scrolls (a long answer's frame handing the keyboard to
// its text box, whose viewport hands it on to the box) and whose next is a button: Tab goes from the text box to the button, not on past the window's
// later controls first.
TEST(TabChainPlaceTest, AScrollingControlOfALatePartIsFollowedByTheNextControlOfThePart) {
  QWidget window;
  window.resize(400, 500);
  auto* outer = new QVBoxLayout(&window);
  outer->addWidget(button(u"top"_s, &window));
  auto* slot = new QVBoxLayout;
  outer->addLayout(slot);
  outer->addWidget(button(u"side"_s, &window));
  window.show();
  QApplication::setActiveWindow(&window);
  foundation::testing::settleUi();

  auto* part = new QWidget(&window);
  auto* column = new QVBoxLayout(part);
  auto* frame = new QWidget(part);
  new QVBoxLayout(frame);
  auto* note = new QPlainTextEdit(frame);
  note->setObjectName(u"note"_s);
  note->setTabChangesFocus(true);
  frame->layout()->addWidget(note);
  frame->setFocusProxy(note);
  column->addWidget(frame);
  column->addWidget(button(u"send"_s, part));
  slot->addWidget(part);
  takeTabChainPlace(part);
  part->show();
  foundation::testing::settleUi();

  const QStringList order = {u"top"_s, u"note"_s, u"send"_s, u"side"_s};
  QWidget* top = window.findChild<QWidget*>(u"top"_s);
  EXPECT_EQ(walk(top, int(order.size())), order.mid(1) + order.mid(0, 1)) << "Tab, round the window";
  QStringList backwards = order;
  std::reverse(backwards.begin(), backwards.end());
  EXPECT_EQ(walk(top, int(order.size()), false), backwards) << "Shift+Tab, round the window";
}

// A header pinned over its slot is raised above the rest of its column; a part built again below it while it
// is raised still comes after it for Tab, and one built again above it before it.
TEST(TabChainPlaceTest, AWidgetStandingInForItsSlotKeepsTheSlotsPlaceForPartsBuiltAroundIt) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  QWidget* above = twoButtons(u"above-"_s, &window);
  layout->addWidget(above);
  auto* slot = new QWidget(&window);
  layout->addWidget(slot);
  QWidget* header = twoButtons(u"header-"_s, &window);
  slot->stackUnder(header);
  standInTabChainPlace(header, slot);
  QWidget* below = twoButtons(u"below-"_s, &window);
  layout->addWidget(below);
  window.show();
  foundation::testing::settleUi();
  header->raise();  // pinned: last among the column's children

  QWidget* freshBelow = twoButtons(u"fresh-below-"_s, &window);
  layout->insertWidget(layout->indexOf(below), freshBelow);
  takeTabChainPlace(freshBelow);
  QWidget* freshAbove = twoButtons(u"fresh-above-"_s, &window);
  layout->insertWidget(layout->indexOf(above), freshAbove);
  takeTabChainPlace(freshAbove);
  layout->removeWidget(above);
  delete above;
  layout->removeWidget(below);
  delete below;
  foundation::testing::settleUi();

  EXPECT_EQ(walk(window.findChild<QWidget*>(u"fresh-above-1"_s), 5),
            (QStringList{u"fresh-above-2"_s, u"header-1"_s, u"header-2"_s, u"fresh-below-1"_s,
                         u"fresh-below-2"_s}));
}

// A column whose items take Tab one at a time (a rail's sections: the one shown is the stop), made again
// after the window was shown, over a button drawn under them and beside a pane: the item that is the stop
// comes after the control before the column and before the button under it, and so does the item that
// becomes the stop later.
TEST(TabChainPlaceTest, ItemsThatTakeTabOneAtATimeStandWhereTheirColumnIsDrawn) {
  QWidget window;
  auto* row = new QHBoxLayout(&window);
  row->addWidget(button(u"before"_s, &window));
  auto* rail = new QWidget(&window);
  auto* railLayout = new QVBoxLayout(rail);
  auto* column = new QWidget(rail);
  auto* items = new QVBoxLayout(column);
  railLayout->addWidget(column);
  railLayout->addWidget(button(u"search"_s, rail));
  row->addWidget(rail);
  row->addWidget(button(u"pane"_s, &window));
  window.show();
  QApplication::setActiveWindow(&window);
  foundation::testing::settleUi();

  QList<QWidget*> run;
  for (const QString& name : {u"item-a"_s, u"item-b"_s, u"item-c"_s}) {
    QPushButton* item = button(name, column);
    item->setFocusPolicy(name == u"item-b"_s ? Qt::TabFocus : Qt::NoFocus);
    items->addWidget(item);
    run << item;
  }
  takeTabChainPlace(column, run);
  foundation::testing::settleUi();
  QWidget* before = window.findChild<QWidget*>(u"before"_s);
  EXPECT_EQ(walk(before, 3), (QStringList{u"item-b"_s, u"search"_s, u"pane"_s}));
  EXPECT_EQ(walk(window.findChild<QWidget*>(u"pane"_s), 3, false),
            (QStringList{u"search"_s, u"item-b"_s, u"before"_s}));

  run[1]->setFocusPolicy(Qt::NoFocus);
  run[2]->setFocusPolicy(Qt::TabFocus);
  EXPECT_EQ(walk(before, 3), (QStringList{u"item-c"_s, u"search"_s, u"pane"_s}))
      << "the item that became the stop was already in its place";
}

}  // namespace
}  // namespace halvoren
