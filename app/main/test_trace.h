// TestTrace: the client's test mode, for end-to-end tests that run the real executable and drive it with
// input events from outside. With HALVOREN_TEST_TRACE=<dir> set, it appends every router location to
// <dir>/locations.txt (one per line, flushed at once) and, once the new screen has had time to paint, saves
// the main window as <dir>/<n>-<location with "/" as "_">.png and lists where the window's named widgets are,
// so that a test knows where to click:
//
//   location /auth/phone
//   widget auth-form-column/phone-entry-field 412 230 456 52     (path of named ancestors, then screen x y w
//   h) screenshot /tmp/…/3-_auth_phone.png
//
//   auto trace = TestTrace::fromEnvironment(window);           // none without the variable
//   if (trace) trace->follow(container.read(appRouterProvider));
//
// Test equipment inside the product: it only looks and writes where the variable points; it never acts on the
// client. UI thread only; lives as long as the window.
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
  // Records `location` now and its screenshot and widgets shortly after.
  void record(const QString& location);
  // A line such as "first-frame" or "start-up-failed: …" for the test to read.
  void note(const QString& line);

 private:
  void append(const QString& line);
  void listWidgets();

  QString directory_;
  QPointer<QWidget> window_;
  int count_ = 0;
  foundation::Subscription locations_;
  std::shared_ptr<foundation::Router> router_;
};

}  // namespace halvoren
