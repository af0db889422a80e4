#include "app/main/app_window.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

// The window opens inside the screen's free area however small it is (a small screen at a scale of 1.5 or 2
// has fewer logical pixels than 1280 x 800), and is never made narrower than the phone layout.
TEST(AppWindowTest, OpensInsideTheScreensFreeAreaAndNoSmallerThanThePhoneLayout) {
  auto* window = new AppWindow;
  const QRect area = window->screen()->availableGeometry();
  // The tests' main pins the screen, so that this holds on every machine.
  ASSERT_LT(area.width(), AppWindow::kWidth) << "the test screen is not smaller than the window's wish";
  EXPECT_TRUE(area.contains(window->geometry()))
      << "window " << window->geometry().width() << "x" << window->geometry().height() << " on "
      << area.width() << "x" << area.height();
  EXPECT_EQ(window->minimumSize(), QSize(AppWindow::kMinWidth, AppWindow::kMinHeight));
  window->resize(200, 200);
  EXPECT_EQ(window->size(), QSize(AppWindow::kMinWidth, AppWindow::kMinHeight));
  delete window;
}

}  // namespace
}  // namespace halvoren
