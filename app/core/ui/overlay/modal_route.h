// ModalRoute: a modal layer over the whole window (a dimming barrier and one content widget), as sheets and
// dialogs use. It closes with a result, which the opener awaits; a tap on the barrier or Escape closes it
// without one.
//
//   auto* route = new ModalRoute(content, [](QWidget* content, QSize window) { … place content … });
//   route->open(AppOverlay::of(context));
//   std::any result = co_await route->result();                 // empty when closed without a result
//   // inside the content: ModalRoute::of(this)->close(std::any(choice));
//
// UI thread only. Owned by the window once opened; deleted (later) when it closes. result() may be awaited
// after the route is gone; a route destroyed without being closed (its window went first) completes it with
// nothing, as a close without a result does, so its opener never waits forever.
#pragma once

#include "foundation/async/completer.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <any>
#include <functional>

namespace halvoren {

class AppOverlay;

class ModalRoute : public QWidget {
  Q_OBJECT

 public:
  using PlaceContent = std::function<void(QWidget* content, QSize area)>;

  ModalRoute(QWidget* content, PlaceContent place, bool barrierDismissible = true);
  ~ModalRoute() override;

  // The nearest route that `widget` lies in, or null.
  static ModalRoute* of(const QWidget* widget);

  void open(AppOverlay* overlay);
  // Closes the route with `result` (nothing for "closed without a result"); later calls do nothing.
  void close(std::any result = {});
  bool isClosed() const { return closed_; }

  foundation::SharedFuture<std::any> result() const { return completer_.future(); }
  QWidget* content() const { return content_; }

  // Places the content again (after its size hint changed).
  void relayoutContent();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget* content_;
  PlaceContent place_;
  bool barrierDismissible_;
  bool closed_ = false;
  AppOverlay* overlay_ = nullptr;
  // What had the keyboard focus when the route opened.
  QPointer<QWidget> returnFocus_;
  foundation::Completer<std::any> completer_;
};

}  // namespace halvoren
