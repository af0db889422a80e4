// ModalLayer: the keyboard's rule for whatever lies over the whole window for a while — a sheet, a dialog, a
// full-screen viewer. While it is open it holds the keyboard: Tab and Shift+Tab go round its own controls
// (the window behind is out of the Tab chain, and out of a screen reader's view), and Escape reaches it
// wherever the focus is. When it closes, the keyboard goes back to the control that had it when it opened;
// when that control has gone meanwhile (its screen was built again under the layer), to the control of the
// same name; when it went with a layer of its own, to what that layer would have given it back to; when it
// is out of sight for a moment, once it shows; else to its home in the pane it lay in (keyboard_home.h).
// ModalRoute (sheets, dialogs, the profile photo viewer) and the see-through pages of the page stack (the
// media viewer) keep the keyboard through it, so that no layer can forget a part of the rule.
//
//   auto* layer = new ModalLayer(viewer);          // a child of the widget that covers the window
//   layer->setOnEscape([viewer] { viewer->close(); });
//   layer->open(closeButton);                       // null: the layer's first control
//   bool MyCover::focusNextPrevChild(bool next) { return layer_->cycle(next); }
//   layer->close();                                 // and then, if it held the keyboard: layer->giveBack()
//
// The top layer of a window is the one opened last that is still open and shown. UI thread only. A child of
// the widget it covers the window with; it ends with it (closed, if it was open).
#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>

class QWidget;

namespace halvoren {

class ModalLayer : public QObject {
  Q_OBJECT

 public:
  explicit ModalLayer(QWidget* area);
  ~ModalLayer() override;

  // The layer of the nearest area that `widget` lies in (open or closed), or null.
  static ModalLayer* of(const QWidget* widget);
  // The open layer on top of the window that `context` lies in, or null.
  static ModalLayer* top(const QWidget* context);

  QWidget* area() const { return area_; }
  // What Escape does, wherever the focus is, while this is the top layer (the key goes no further); none:
  // Escape goes to the control with the keyboard, inside the layer, as any key does.
  void setOnEscape(std::function<void()> onEscape) { onEscape_ = std::move(onEscape); }

  // Notes the opener — `opener` when given (the control that had the keyboard before the area was built),
  // else the control that has it in the area's window now — hides the window behind from screen readers and
  // gives the keyboard to `first`, else to the area's first Tab stop, else to the area itself, so that its
  // keys still come here. Opened again after a close (a page on top once more), it keeps its first opener
  // unless given another.
  void open(QWidget* first, QWidget* opener = nullptr);
  // Stops holding the keyboard and shows the window behind to screen readers again; the keyboard stays
  // where it is (giveBack() hands it back). Later calls do nothing.
  void close();
  bool isOpen() const { return open_; }
  bool isClosed() const { return closed_; }

  // The controls inside the area that Tab reaches, in the window's Tab order.
  QList<QWidget*> tabStops() const;
  // One Tab (or Shift+Tab) round the area's controls, from the one with the keyboard; always true (the key
  // never leaves the layer).
  bool cycle(bool next);
  // Whether the keyboard is inside the area, or nowhere.
  bool holdsKeyboard() const;
  // Gives the keyboard to the opener, else to the control of its name, else to what the opener's own layer
  // would give it back to; whether one took it.
  bool giveBack();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* area_;
  bool open_ = false;
  bool closed_ = false;
  std::function<void()> onEscape_;
  // The opener, then what the layer it lay in would give the keyboard back to.
  QList<QPointer<QWidget>> returnFocus_;
  // The opener's name in its window, for when its screen built it again meanwhile.
  QString returnKey_;
  // The pane the opener lay in, for its home when the opener went with its part.
  QPointer<QWidget> openerPane_;
};

}  // namespace halvoren
