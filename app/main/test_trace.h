// TestTrace: the client's test mode, for end-to-end tests that run the real executable. With
// HALVOREN_TEST_TRACE=<dir> set, it appends every router location to <dir>/locations.txt (one per line,
// flushed at once) and, once the new screen has had time to paint, saves the main window as
// <dir>/<n>-<location with "/" as "_">.png. With HALVOREN_TEST_CLICK=<location>=<objectName> it also clicks,
// once, the widget of that name after the screenshot of that location (the way a test walks from one screen to
// the next from outside the process).
//
//   auto trace = TestTrace::fromEnvironment(window);           // none without the variable
//   if (trace) trace->follow(container.read(appRouterProvider));
//
// Test equipment inside the product: it writes only where the variable points and never changes behaviour.
// UI thread only; lives as long as the window.
#pragma once

#include "foundation/reactive/subscription.h"
#include "foundation/router/router.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <memory>

namespace halvoren {

class TestTrace {
 public:
  static std::unique_ptr<TestTrace> fromEnvironment(QWidget* window);

  TestTrace(QString directory, QWidget* window);

  void follow(std::shared_ptr<foundation::Router> router);
  // Records `location` now and its screenshot shortly after.
  void record(const QString& location);
  // A line such as "first-frame" or "start-up-failed: …" for the test to read.
  void note(const QString& line);

 private:
  void append(const QString& line);
  void clickIfAsked(const QString& location);

  QString directory_;
  QPointer<QWidget> window_;
  int count_ = 0;
  QString clickLocation_;
  QString clickObject_;
  foundation::Subscription locations_;
  std::shared_ptr<foundation::Router> router_;
};

}  // namespace halvoren
