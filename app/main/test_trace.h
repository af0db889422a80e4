// TestTrace: the client's test mode, for end-to-end tests that run the real executable and drive it with
// input events from outside. With HALVOREN_TEST_TRACE=<dir> set, it appends every router location to
// <dir>/locations.txt (one per line, flushed at once) and, once the new screen has had time to paint, saves
// the main window as <dir>/<n>-<location with "/" as "_">.png and lists where the window's named widgets are,
// so that a test knows where to click. Sheets, panes and list rows change what is on screen without a new
// location: whenever named widgets appear or go, or a list lays out its rows, a "view <n>" listing follows
// once the window has been still for a moment, and a listing that differs from the one before it is followed
// by another once the window is still again: a place that has settled shows the same in two listings in a
// row. The rows in view of a named list are listed under the list as "row-<key>", the widget with the
// keyboard focus as "focus <path>", a named widget that takes no input as "disabled <path>" and each picture
// a widget painted last (an avatar, a row's logo, a banner) as "picture <path> x y w h <state>", the state
// being placeholder, loading or image; a picture that comes or fails is a change too. A click, a
// released key or a wheel turn the window takes is noted as "input <event type> <path>", and a listing
// follows it; "application active" and "application inactive" note when the client comes to the front and
// leaves it:
//
//   location /auth/phone
//   focus auth-form-column/phone-entry-field
//   widget auth-form-column/phone-entry-field 412 230 456 52    (named ancestors' path, screen x y w h)
//   widget auth-form-column/phone-entry-submit 412 300 456 48
//   disabled auth-form-column/phone-entry-submit
//   screenshot /tmp/…/3-_auth_phone.png
//   input 3 auth-form-column/phone-entry-field
//   view 4 after home-rail/home-rail-chats halvoren::HomeNavRailButton 17   (the last change, its event)
//   widget chat-list/row-chat:42 0 120 360 72
//   picture chat-list 12 128 56 56 image
//   screenshot /tmp/…/4-view.png
//
//   auto trace = TestTrace::fromEnvironment(window);           // none without the variable
//   if (trace) trace->follow(container.read(appRouterProvider));
//
// Test equipment inside the product: it only looks and writes where the variable points; it never acts on the
// client. UI thread only; lives as long as the window.
#pragma once

#include "foundation/reactive/subscription.h"
#include "foundation/router/router.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

#include <memory>

namespace halvoren {

class TestTrace : public QObject {
 public:
  static std::unique_ptr<TestTrace> fromEnvironment(QWidget* window);

  TestTrace(QString directory, QWidget* window);
  ~TestTrace() override;

  void follow(std::shared_ptr<foundation::Router> router);
  // Records `location` now and its screenshot and widgets shortly after.
  void record(const QString& location);
  // A line such as "first-frame" or "start-up-failed: …" for the test to read.
  void note(const QString& line);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void append(const QString& line);
  void listWidgets();
  void listRows(QWidget* list, const QString& path, QStringList& lines);
  void listPictures(QWidget* widget, const QString& path, QStringList& lines);
  // Has a "view" listing follow once the window has been still for a moment.
  void listAgainOnceStill();
  void snapshot(const QString& header, const QString& fileStem);
  void viewChanged();
  QString lastChange() const;

  QString directory_;
  QPointer<QWidget> window_;
  int count_ = 0;
  // Restarted by every change on screen; a "view" listing follows when it runs out.
  QTimer settle_;
  QElapsedTimer changingSince_;
  // The widget whose change came last and the event, named on the "view" line.
  QPointer<QWidget> lastChanged_;
  int lastEvent_ = 0;
  // The lines of the latest listing (its widgets, rows, focus and names), to tell whether the next one differs.
  QStringList lastListing_;
  foundation::Subscription locations_;
  std::shared_ptr<foundation::Router> router_;
};

}  // namespace halvoren
