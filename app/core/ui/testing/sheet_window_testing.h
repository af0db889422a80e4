// A shown window of the app's light theme on a fake clock, for a test of one of the kit's sheets: settle()
// lets the sheet's animation run out, focusedKey() names the control that has the keyboard. Tests only.
#pragma once

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"

#include "foundation/async/fake_clock.h"
#include "foundation/testing/run_async.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <chrono>

#include <gtest/gtest.h>

namespace halvoren::testing {

class SheetWindowTest : public ::testing::Test {
 protected:
  SheetWindowTest() {
    setApplicationTheme(HalvorenTheme::light());
    setWidgetClock(&window_, &clock_);
    window_.resize(500, 900);
    window_.show();
    QApplication::setActiveWindow(&window_);
  }
  ~SheetWindowTest() override { clearApplicationTheme(); }

  void settle() {
    foundation::testing::settleUi();
    clock_.advance(std::chrono::milliseconds(600));
    foundation::testing::settleUi();
  }
  static QString focusedKey() {
    QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QStringLiteral("(nothing)");
  }

  foundation::FakeClock clock_;
  QWidget window_;
};

}  // namespace halvoren::testing
