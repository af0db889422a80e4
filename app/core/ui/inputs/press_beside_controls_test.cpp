#include "app/core/ui/inputs/press_beside_controls.h"

#include "app/core/ui/common/tap_target.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

// A page as the sign-in steps make one: a field, a label, a kit button that lets its press through to the
// page, and blank room below them.
class PressPage : public QWidget {
 protected:
  void mousePressEvent(QMouseEvent* event) override {
    dropKeyboardOnPressBeside(this, event);
    QWidget::mousePressEvent(event);
  }
};

TEST(PressBesideControlsTest, OnlyAPressBesideEveryControlTakesTheKeyboardFromTheField) {
  PressPage page;
  page.resize(300, 400);
  auto* column = new QVBoxLayout(&page);
  auto* field = new QLineEdit(&page);
  auto* label = new QLabel(QStringLiteral("We'll send you a code"), &page);
  auto* button = new TapTarget(&page);
  button->setFixedHeight(40);
  int taps = 0;
  button->setOnTap([&taps] { ++taps; });
  column->addWidget(field);
  column->addWidget(label);
  column->addWidget(button);
  column->addStretch(1);
  page.show();
  QApplication::setActiveWindow(&page);

  struct Case {
    const char* what;
    QWidget* pressed;
    QPoint at;  // in `pressed`; its middle when null
    bool keeps;
  };
  const Case cases[] = {
      {"a label", label, {}, false},
      {"the page's blank", &page, QPoint(150, 390), false},
      {"a button that lets its press through", button, {}, true},
      {"the field itself", field, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    field->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(field->hasFocus());
    QTest::mouseClick(c.pressed, Qt::LeftButton, {}, c.at.isNull() ? c.pressed->rect().center() : c.at);
    EXPECT_EQ(field->hasFocus(), c.keeps)
        << (c.keeps ? "a press on a control took the keyboard from the field"
                    : "a press beside the controls left the field the keyboard");
  }
  EXPECT_EQ(taps, 1) << "the button's press, let through to the page, did not tap it";
}

}  // namespace
}  // namespace halvoren
