// TapTarget: the base of the kit's tappable controls: a click (press and release inside) or Space/Return
// calls the tap callback; a right click calls the long-press callback. A target without any callback is
// disabled, so it ignores input and paints itself dimmed — but one that holds controls of its own (a row's
// copy button, which Qt would disable with it): that one stays enabled for them and taps nothing itself.
//
//   class MyTile : public TapTarget {
//     void paintEvent(QPaintEvent*) override { QPainter p(this); …; paintInk(p, shape); }
//   };
//   tile->setOnTap([this] { open(); });
//
// Screen readers see it as a button (AccessibleControl) whose press taps it, named by its accessible name or
// else by the texts of the kit labels inside it.
//
// A target with the keyboard focus shows the kit's focus ring (focus_ring.h) while the keyboard is in use: it
// is painted over whatever the subclass paints, just inside its edge (or inside focusRingRect()) with
// focusRingRadius() corners.
//
// UI thread only. A callback may replace the callbacks; to remove the target from inside its callback use
// deleteLater().
#pragma once

#include "app/core/ui/common/accessible_control.h"

#include <QtWidgets/QWidget>

#include <functional>

class QPainter;
class QPainterPath;

namespace halvoren {

class TapTarget : public QWidget, public AccessibleControl {
  Q_OBJECT

 public:
  explicit TapTarget(QWidget* parent = nullptr);

  void setOnTap(std::function<void()> onTap);
  void setOnLongPress(std::function<void()> onLongPress);
  bool hasOnTap() const { return static_cast<bool>(onTap_); }

  // Clicks the target as a user would (tests and keyboard activation).
  void tap();

  bool isPressedDown() const { return pressed_; }

  // Screen readers see a button that their press taps; subclasses name another role and state.
  QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
  // Without an accessible name of its own, the target is read as the texts of the kit labels it shows (a
  // tile of an icon and a title reads as its title); one that paints its text or only an icon is named by
  // its owner.
  QString accessibleText() const override;
  bool accessiblePressable() const override { return hasOnTap(); }
  void accessiblePress() override { tap(); }
  // Forgets a press in progress, so that its release taps nothing (a drag that scrolls a list took it over).
  void cancelPress();

 protected:
  // The pressed overlay (ink) inside `shape`: a light veil while the button is down.
  void paintInk(QPainter& painter, const QPainterPath& shape) const;
  // Called when the tap callbacks change, after enablement is updated.
  virtual void callbacksChanged() {}
  // The corner radius of the focus ring (a pill-shaped target returns half its height).
  virtual double focusRingRadius() const;
  // Where the ring lies: the whole target, or around what the target draws when that is smaller than the
  // target and would be cut by a ring at its edge (a small round box at the top of a large target).
  virtual QRectF focusRingRect() const;

  bool event(QEvent* event) override;

  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void updateEnabled();

  std::function<void()> onTap_;
  std::function<void()> onLongPress_;
  bool pressed_ = false;
  // Overrides the enablement by callbacks (a loading button has a callback but ignores taps).
  bool blocked_ = false;

 protected:
  void setBlocked(bool blocked);
};

}  // namespace halvoren
