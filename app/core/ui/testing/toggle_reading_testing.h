// Checks that a toggle reads and announces its state as a screen reader needs: its role, its checked or
// selected state before and after Space and after a click, one state-changed event for each change, and a
// painted picture that changes with the state. One case per kind of toggle, in a table:
//
//   const std::vector<ToggleCase> cases = {
//       {"switch", QAccessible::CheckBox, [](QWidget* parent) {
//          auto* s = new HalvorenSwitch(parent);
//          s->setOnChanged([s](bool on) { s->setOn(on); });
//          return ToggleUnderTest{s, nullptr};
//        }},
//   };
//   for (const ToggleCase& c : cases) expectToggleReadAndAnnounced(&window, c);
//
// The control starts off (or unselected); its owner sets back what a tap asks for. A choice (radio, segment,
// tab) names another option of its group, which the click chooses: choosing the chosen one changes nothing.
// What a reader says of every control of a screen or sheet that is on or off, in the order a reader walks
// them: "Weekly (radio button, on)"; a control that holds a state but never says it is missing from the list.
//
//   EXPECT_EQ(toggleReadings(sheet),
//             (QStringList{u"All (radio button, off)"_s, u"North (radio button, on)"_s}));
//
// Tests only; UI thread.
#pragma once

#include "app/core/ui/common/toggle_target.h"
#include "app/core/ui/testing/accessibility_tree_testing.h"

#include "foundation/testing/run_async.h"

#include <QtGui/QAccessible>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace halvoren::testing {

struct ToggleUnderTest {
  ToggleTarget* control = nullptr;
  ToggleTarget* other = nullptr;  // for a choice: another option of the same group, chosen by the click
};

struct ToggleCase {
  const char* what;
  QAccessible::Role role;
  std::function<ToggleUnderTest(QWidget* parent)> build;
};

// Whether the node reads as on: checked for check boxes, radios and toggle buttons, selected for tabs.
inline bool readsOn(QAccessibleInterface* node) {
  const QAccessible::State s = node->state();
  return node->role() == QAccessible::PageTab ? bool(s.selected) : bool(s.checked);
}

// What the window shows where the control is: its own painting and what its bar paints under it, without a
// focus ring (the window may hand the control its focus as it is shown).
inline QImage paintedImage(QWidget* window, QWidget* widget) {
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  return window->grab(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size())).toImage();
}

inline QStringList toggleReadings(QWidget* root) {
  QStringList out;
  for (const AccessibleNode& node : accessibleTree(root)) {
    const bool tab = node.role == QAccessible::PageTab;
    if (!(tab ? node.state.selectable : node.state.checkable)) continue;
    const bool on = tab ? node.state.selected : node.state.checked;
    QString kind;
    switch (node.role) {
      case QAccessible::CheckBox:
        kind = QStringLiteral("check box");
        break;
      case QAccessible::RadioButton:
        kind = QStringLiteral("radio button");
        break;
      case QAccessible::PageTab:
        kind = QStringLiteral("tab");
        break;
      case QAccessible::Button:
        kind = QStringLiteral("toggle button");
        break;
      default:
        kind = QString::number(int(node.role));
    }
    out.append(QStringLiteral("%1 (%2, %3)")
                   .arg(node.name, kind, on ? QStringLiteral("on") : QStringLiteral("off")));
  }
  return out;
}

// `settle` runs what a step set in motion to its end (a press's animation on the window's clock).
inline void expectToggleReadAndAnnounced(
    QWidget* window, const ToggleCase& c,
    const std::function<void()>& settle = [] { foundation::testing::settleUi(); }) {
  SCOPED_TRACE(c.what);
  const ToggleUnderTest t = c.build(window);
  ASSERT_NE(t.control, nullptr);
  t.control->show();
  if (t.other) t.other->show();
  settle();
  QAccessibleInterface* node = QAccessible::queryAccessibleInterface(t.control);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->role(), c.role);
  if (c.role == QAccessible::PageTab) {
    EXPECT_TRUE(node->state().selectable) << "a tab reads as one that can be selected";
  } else {
    EXPECT_TRUE(node->state().checkable) << "reads as something that can be checked";
  }
  EXPECT_FALSE(readsOn(node)) << "starts off";
  const QImage off = paintedImage(window, t.control);

  AccessibleEventRecorder heard;
  QTest::keyClick(t.control, Qt::Key_Space);
  settle();
  EXPECT_TRUE(t.control->isChecked()) << "Space turns it on";
  EXPECT_TRUE(readsOn(node)) << "read as on after Space";
  EXPECT_EQ(heard.count(QAccessible::StateChanged, t.control), 1) << "one state change heard for Space";
  // Of the state it reads by alone: a bridge tells a reader each state named as changed, read as it is now,
  // and a tab just chosen would be said "not checked".
  const QAccessible::State change = heard.lastChange(t.control);
  EXPECT_EQ(bool(change.selected), c.role == QAccessible::PageTab) << "the change names the selected state";
  EXPECT_EQ(bool(change.checked), c.role != QAccessible::PageTab) << "the change names the checked state";
  EXPECT_NE(paintedImage(window, t.control), off) << "the picture shows the new state";

  heard.clear();
  QWidget* clicked = t.other ? static_cast<QWidget*>(t.other) : t.control;
  QTest::mouseClick(clicked, Qt::LeftButton, {}, clicked->rect().center());
  settle();
  EXPECT_FALSE(t.control->isChecked())
      << (t.other ? "choosing another option clears it" : "a click turns it off");
  EXPECT_FALSE(readsOn(node)) << "read as off after the click";
  EXPECT_EQ(heard.count(QAccessible::StateChanged, t.control), 1) << "one state change heard for the click";
  EXPECT_EQ(paintedImage(window, t.control), off) << "painted as it was before";
  if (t.other) {
    EXPECT_TRUE(t.other->isChecked()) << "the clicked option is chosen";
    EXPECT_EQ(heard.count(QAccessible::StateChanged, t.other), 1) << "one state change heard for the option";
    heard.clear();
    QTest::mouseClick(t.other, Qt::LeftButton, {}, t.other->rect().center());
    settle();
    EXPECT_TRUE(t.other->isChecked()) << "choosing the chosen option again keeps it";
    EXPECT_EQ(heard.count(QAccessible::StateChanged, t.other), 0) << "and tells nothing";
  }
}

}  // namespace halvoren::testing
