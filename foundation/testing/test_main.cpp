// The main of every test binary: a QApplication on the offscreen platform (unless the environment
// names another) with its microtask queue, then GoogleTest. Widgets, fonts and event loops work as in the
// client.
#include "foundation/async/microtask_queue.h"

#include <QtCore/QByteArray>
#include <QtWidgets/QApplication>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  halvoren::foundation::MicrotaskQueue microtasks;
  ::testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
