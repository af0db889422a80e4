// LightWindowTest: a shown 420 × 760 window of the app's light theme on a fake clock, for the tests of the
// chat's widgets (the composer's parts, the file preview's bodies, the compose bar's dialogs). settle() runs
// what is queued, the clock's microtasks among it, without moving time: a test advances `clock` itself where
// time matters (the kit's SheetWindowTest, app/core/ui/testing/sheet_window_testing.h, lets a sheet's 600 ms
// of animation run out instead). The window's children go before the theme is cleared.
//
//   class ComposerWidgetsTest : public testing::LightWindowTest {};
//   TEST_F(ComposerWidgetsTest, …) { auto* bar = new ChatAppBar(…, &window); settle(); … }
//
// Tests only; UI thread.
#pragma once

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"

#include "foundation/async/fake_clock.h"
#include "foundation/testing/settle_ui.h"

#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace halvoren::testing {

class LightWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setApplicationTheme(HalvorenTheme::light());
    setWidgetClock(&window, &clock);
    window.resize(420, 760);
    window.show();
  }
  void TearDown() override {
    qDeleteAll(window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    foundation::testing::settleUi();
    clearApplicationTheme();
  }
  void settle() {
    foundation::testing::settleUi();
    clock.flushMicrotasks();
    foundation::testing::settleUi();
  }

  foundation::FakeClock clock;
  QWidget window;
};

}  // namespace halvoren::testing
