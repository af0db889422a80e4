// The main of every test binary: a QApplication on the offscreen platform (unless the environment
// names another) with its microtask queue, then GoogleTest. Widgets, fonts and event loops work as in the
// client.
//
// After each test, once its fixture is gone, the UI queues get the turn that the client's event loop would
// give them: what the fixture's teardown settled (a router or pane completing its pending pushes, a container
// telling waiters that a member was disposed) resumes its waiters, and objects handed to deleteLater() go.
// Work left for a later turn therefore neither leaks at the end of the process nor runs inside the next test.
#include "foundation/async/microtask.h"
#include "foundation/async/microtask_queue.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtWidgets/QApplication>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

class SettleAfterEachTest final : public ::testing::EmptyTestEventListener {
 public:
  // Called after the fixture's destructor.
  void OnTestEnd(const ::testing::TestInfo&) override {
    do {
      halvoren::foundation::testing::settleUi();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (halvoren::foundation::hasPendingMicrotasks());
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  halvoren::foundation::MicrotaskQueue microtasks;
  ::testing::InitGoogleMock(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new SettleAfterEachTest);
  return RUN_ALL_TESTS();
}
