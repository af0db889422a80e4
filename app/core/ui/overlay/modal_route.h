// ModalRoute: a modal layer over the whole window (a dimming barrier and one content widget), as sheets and
// dialogs use. It closes with a result, which the opener awaits; a tap on the barrier or Escape closes it
// without one.
//
//   auto* route = new ModalRoute(content, [](QWidget* content, QSize window) { … place content … });
//   route->open(AppOverlay::of(context));
//   std::any result = co_await route->result();                 // empty when closed without a result
//   // inside the content: ModalRoute::of(this)->close(std::any(choice));
//
// The keyboard stays inside the top route: Tab and Shift+Tab go round its content's controls, Escape closes it
// wherever the focus is (unless told otherwise), Return and Enter that no control takes press its
// default button. On open the focus goes to the initial focus (else the control marked for it, a field that
// took it as it was shown, the default button, the initial focus area's first control, the content's first
// control); on close it goes back to what had it before, else to the control of the same name when the
// screen under the route built that one again, else to what that control's own route would have given it
// back to when the control has gone with its route (ModalLayer's rule, which the full-screen viewers on
// pages of their own keep too).
//
//   route->setInitialFocus(searchField);                         // or, inside content: markInitialFocus(field)
//   route->setDefaultButton(okButton);
//   ModalRoute::closeTop(this);                                  // Ctrl+W: closes the top route, if any
//
// UI thread only. Owned by the window once opened; deleted (later) when it closes. result() may be awaited
// after the route is gone; a route destroyed without being closed (its window went first) completes it with
// nothing, as a close without a result does, so its opener never waits forever.
#pragma once

#include "foundation/async/completer.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <any>
#include <functional>

namespace halvoren {

class AppOverlay;
class ModalLayer;
class TapTarget;

class ModalRoute : public QWidget {
  Q_OBJECT

 public:
  using PlaceContent = std::function<void(QWidget* content, QSize area)>;

  ModalRoute(QWidget* content, PlaceContent place, bool barrierDismissible = true);
  ~ModalRoute() override;

  // The nearest route that `widget` lies in, or null.
  static ModalRoute* of(const QWidget* widget);
  // The open route on top of the window that `context` lies in, or null.
  static ModalRoute* top(const QWidget* context);
  // Closes the top route of `context`'s window without a result, as Escape does (a route that Escape does
  // not close stays); whether one closed.
  static bool closeTop(const QWidget* context);

  // Call before open(). The control that takes the focus when the route opens.
  void setInitialFocus(QWidget* widget) { initialFocus_ = widget; }
  // Marks `widget`, a control of content built before its route exists (a sheet's body), as the one that
  // takes the focus when the route it lies in opens, unless the route names its own initial focus.
  static void markInitialFocus(QWidget* widget);
  // Call before open(). Where the keyboard starts when nothing is named, marked or default: the first
  // control of `area` (a sheet's body, under the header's Close) rather than the content's first.
  void setInitialFocusArea(QWidget* area) { initialFocusArea_ = area; }
  // Whether Escape closes the route (by default, when a tap on the barrier does).
  void setClosesOnEscape(bool closes) { escapeCloses_ = closes; }
  // A menu at the pointer keeps the window behind it as it is: no dimming (the barrier still takes presses).
  void setDimmed(bool dimmed) { dimmed_ = dimmed; }
  // The button that Return and Enter press when the focused control does not take them.
  void setDefaultButton(TapTarget* button);
  // Call before open(). What the route shows as it closes (a fade-out): run once the route has closed (its
  // result is set, the keyboard given back, Escape and Ctrl+W reach what lies under it), it calls `done`
  // when the route may leave the window. Without one the route leaves at once.
  using CloseTransition = std::function<void(std::function<void()> done)>;
  void setCloseTransition(CloseTransition transition) { closeTransition_ = std::move(transition); }

  void open(AppOverlay* overlay);
  // Closes the route with `result` (nothing for "closed without a result"); later calls do nothing.
  void close(std::any result = {});
  // Closes the route for the action a person took inside it (a dialog's confirming button): the opener handles
  // the result first, and only then does the keyboard go back to it, if it is still there to take it. An
  // action that takes the opener away ("Log out" ends its screen) leaves the keyboard with the window until the
  // next screen places it, so a reader never hears the opener as it goes or a control left beside it.
  void closeForAction(std::any result = {});
  // While set, close() closes for an action (the dialogs set it around their confirming button's callback).
  void setClosesForAction(bool forAction) { closesForAction_ = forAction; }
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
  bool focusNextPrevChild(bool next) override;

 private:
  void leave();

  QWidget* content_;
  PlaceContent place_;
  bool barrierDismissible_;
  bool closed_ = false;
  bool closesForAction_ = false;
  bool dimmed_ = true;
  bool escapeCloses_;
  AppOverlay* overlay_ = nullptr;
  // Holds the keyboard while the route is open and gives it back to its opener.
  ModalLayer* layer_;
  QPointer<QWidget> initialFocus_;
  QPointer<QWidget> initialFocusArea_;
  QPointer<TapTarget> defaultButton_;
  CloseTransition closeTransition_;
  foundation::Completer<std::any> completer_;
};

}  // namespace halvoren
