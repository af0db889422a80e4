// CheckInHoldAndSwipe: wraps a verdict card: a press held on it for half a second runs onHold, lifting the
// button anywhere over it runs onRelease, and dragging it down past 30 % of its height dismisses it
// (onDismiss). Presses on the card's buttons count too; the whole panel takes pointer input.
//
//   auto* panel = new CheckInHoldAndSwipe({.onHold = hold, .onRelease = release, .onDismiss = resume}, card, this);
//
// UI thread only.
#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QPoint>
#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

struct CheckInHoldAndSwipeActions {
  std::function<void()> onHold;
  std::function<void()> onRelease;
  std::function<void()> onDismiss;
};

class CheckInHoldAndSwipe : public QWidget {
  Q_OBJECT

 public:
  static constexpr double kDismissFraction = 0.3;
  static constexpr int kLongPressMs = 500;

  CheckInHoldAndSwipe(CheckInHoldAndSwipeActions actions, QWidget* card, QWidget* parent = nullptr);

  QWidget* card() const { return card_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void watch(QWidget* widget);

  CheckInHoldAndSwipeActions actions_;
  QWidget* card_;
  QTimer longPress_;
  bool pressed_ = false;
  bool dismissed_ = false;
  QPoint pressAt_;
};

}  // namespace halvoren
