// The main of every test binary: a QApplication on the offscreen platform with one screen of a fixed size
// (whatever platform the environment names, so that a test sees the same screen on every machine) with its
// microtask queue, then GoogleTest. Widgets, fonts and event loops work as in the client.
//
// After each test, once its fixture is gone, the UI queues get the turn that the client's event loop would
// give them: what the fixture's teardown settled (a router or pane completing its pending pushes, a container
// telling waiters that a member was disposed) resumes its waiters, and objects handed to deleteLater() go.
// Work left for a later turn therefore neither leaks at the end of the process nor runs inside the next test.
//
// A mouse button a test pressed and never released stays held for the whole process (the application keeps
// the buttons down, and every later click of another test arrives with it held): the button is let go after
// the test, and the binary fails at its end naming the test, so that tests pass alike alone and together.
//
// The default locale a test sets (QLocale::setDefault, as the client's language switch does) is put back after
// it: a widget made later takes it, and then no locale change comes when it joins a window of that locale, so
// the next test would walk another path than it does alone.
#include "foundation/async/microtask.h"
#include "foundation/async/microtask_queue.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QTemporaryFile>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The tests that ended with a mouse button held down, by full name.
std::vector<std::string>& testsThatHeldAButton() {
  static std::vector<std::string> names;
  return names;
}

void releaseHeldButtons(const ::testing::TestInfo& info) {
  const Qt::MouseButtons held = QGuiApplication::mouseButtons();
  if (held == Qt::NoButton) return;
  testsThatHeldAButton().push_back(std::string(info.test_suite_name()) + "." + info.name());
  QWidget target;
  target.setGeometry(0, 0, 10, 10);
  target.show();
  for (Qt::MouseButton button :
       {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton, Qt::BackButton, Qt::ForwardButton}) {
    if (held.testFlag(button)) QTest::mouseRelease(&target, button, {}, QPoint(5, 5));
  }
}

class SettleAfterEachTest final : public ::testing::EmptyTestEventListener {
 public:
  // Called after the fixture's destructor.
  void OnTestEnd(const ::testing::TestInfo& info) override {
    releaseHeldButtons(info);
    if (QLocale() != startLocale_) QLocale::setDefault(startLocale_);
    do {
      halvoren::foundation::testing::settleUi();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (halvoren::foundation::hasPendingMicrotasks());
  }

 private:
  const QLocale startLocale_;
};

// The one screen of every test, whatever the machine or the desktop the binary is started from: the offscreen
// platform's, at its own default size (smaller than the main window's wish of 1280 x 800) and a scale of 1.
constexpr char kTestScreen[] = R"({"synchronousWindowSystemEvents": false, "windowFrameMargins": true,
  "screens": [{"name": "test-screen", "x": 0, "y": 0, "width": 800, "height": 800,
               "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1.0}]})";

}  // namespace

int main(int argc, char** argv) {
  QTemporaryFile screen;  // read when the application starts; removed at exit
  const bool described = screen.open() && screen.write(kTestScreen) > 0 && screen.flush();
  const QByteArray named = qgetenv("QT_QPA_PLATFORM");
  qputenv("QT_QPA_PLATFORM", described ? "offscreen:configfile=" + QFile::encodeName(screen.fileName())
                                       : QByteArray("offscreen"));
  QApplication app(argc, argv);
  // What a test starts (a client, a helper process) takes the platform the environment names.
  qputenv("QT_QPA_PLATFORM", named.isEmpty() ? QByteArray("offscreen") : named);
  halvoren::foundation::MicrotaskQueue microtasks;
  ::testing::InitGoogleMock(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new SettleAfterEachTest);
  const int result = RUN_ALL_TESTS();
  if (!testsThatHeldAButton().empty()) {
    std::fprintf(stderr,
                 "\nThese tests pressed a mouse button and never released it, which holds it down for "
                 "every test after them in this process (release it, e.g. QTest::mouseRelease):\n");
    for (const std::string& name : testsThatHeldAButton()) std::fprintf(stderr, "  %s\n", name.c_str());
    return 1;
  }
  return result;
}
