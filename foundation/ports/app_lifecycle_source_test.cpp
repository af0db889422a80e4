// ctest-label: realtime (the window system's events reach the application through the real event loop)
// The application's lifecycle as Qt tells it: a client whose window is already in front when it first asks
// counts as in front, one whose every window is minimised or hidden counts as hidden, and one that has shown
// no window yet tells nothing.
#include "foundation/ports/app_lifecycle_source.h"

#include <gtest/gtest.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>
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

// Before its first window shows, the client is neither in front nor behind (a start that shows none yet, a
// test): told as hidden or inactive, a message would go to the desktop while the window is on its way.
TEST_F(QtAppLifecycleSourceTest, NothingIsToldBeforeAWindowHasShown) {
  for (const QWindow* other : QGuiApplication::topLevelWindows())
    ASSERT_FALSE(other->isVisible()) << "a window of another test is still shown";
  QtAppLifecycleSource source;
  EXPECT_EQ(source.reportedState(), std::nullopt)
      << "reported " << describe(source.reportedState()).toStdString() << " with no window shown";

  ASSERT_TRUE(showInFront()) << "the platform never activated the window";
  EXPECT_TRUE(QTest::qWaitFor([&] { return source.reportedState() == AppLifecycleState::resumed; }))
      << "once the window shows in front: " << describe(source.reportedState()).toStdString();
}

TEST_F(QtAppLifecycleSourceTest, MinimisingOrHidingEveryWindowIsHiddenAndShowingOneAgainIsNot) {
  ASSERT_TRUE(showInFront()) << "the platform never activated the window";
  QtAppLifecycleSource source;
  QList<AppLifecycleState> heard;
  Subscription s = source.changes().listen([&](AppLifecycleState state) { heard << state; });

  window.setWindowState(Qt::WindowMinimized);
  EXPECT_TRUE(QTest::qWaitFor([&] { return source.reportedState() == AppLifecycleState::hidden; }))
      << "minimised: " << describe(source.reportedState()).toStdString();
  window.setWindowState(Qt::WindowNoState);
  window.activateWindow();
  EXPECT_TRUE(QTest::qWaitFor([&] { return source.reportedState() == AppLifecycleState::resumed; }))
      << "shown again: " << describe(source.reportedState()).toStdString();
  window.hide();
  EXPECT_TRUE(QTest::qWaitFor([&] { return source.reportedState() == AppLifecycleState::hidden; }))
      << "hidden: " << describe(source.reportedState()).toStdString();
  ASSERT_FALSE(heard.isEmpty());
  for (qsizetype i = 1; i < heard.size(); ++i)
    EXPECT_NE(heard[i], heard[i - 1]) << "each change is told once, at " << i;
}

}  // namespace
}  // namespace halvoren::foundation
