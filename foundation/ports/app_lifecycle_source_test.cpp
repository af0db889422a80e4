// ctest-label: realtime (the window system's events reach the application through the real event loop)
// The application's lifecycle as Qt tells it: a client whose window is already in front when it first asks
// counts as in front.
#include "foundation/ports/app_lifecycle_source.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QWidget>

namespace halvoren::foundation {
namespace {

class QtAppLifecycleSourceTest : public ::testing::Test {
 protected:
  // The window shown and active, as the runner leaves it before the client's services start.
  bool showInFront() {
    window.resize(320, 240);
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window) &&
           QTest::qWaitFor([] { return QGuiApplication::applicationState() == Qt::ApplicationActive; });
  }
  QString describe(const std::optional<AppLifecycleState>& state) const {
    return state ? toString(*state) : QStringLiteral("none");
  }

  QWidget window;
};

TEST_F(QtAppLifecycleSourceTest, AWindowAlreadyInFrontCountsAsInFrontFromTheStart) {
  ASSERT_TRUE(showInFront()) << "the platform never activated the window";
  QtAppLifecycleSource source;
  EXPECT_EQ(source.reportedState(), std::optional(AppLifecycleState::resumed))
      << "reported " << describe(source.reportedState()).toStdString();
}

}  // namespace
}  // namespace halvoren::foundation
