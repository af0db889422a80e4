// CheckInHoldAndSwipe: wraps a verdict card: a press held on it for half a second runs onHold, lifting the
// button anywhere over it runs onRelease, and dragging it down past 30 % of its height dismisses it
// (onDismiss). Presses on the card's buttons count too; the whole panel takes pointer input.
//
// The card follows the drag downwards (never up). Once past 30 % it slides on out of the panel, and onDismiss
// runs when it is gone; lifted before, it slides back into place. A full slide takes 180 ms, a part of it its
// share; it runs on the widget's clock (a FakeClock in tests).
//
//   auto* panel = new CheckInHoldAndSwipe({.onHold = hold, .onRelease = release, .onDismiss = resume}, card, this);
//
// UI thread only.
#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QPoint>
#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

#include <chrono>
#include <functional>
#include <memory>

namespace halvoren {

class ClockAnimation;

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
  static constexpr std::chrono::milliseconds kSlideDuration{180};

  CheckInHoldAndSwipe(CheckInHoldAndSwipeActions actions, QWidget* card, QWidget* parent = nullptr);
  ~CheckInHoldAndSwipe() override;

  QWidget* card() const { return card_; }
  // How far the card stands below its place, as a share of its height (0 in place, 1 gone).
  double slide() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void watch(QWidget* widget);
  ClockAnimation& animation();
  void placeCard();

  CheckInHoldAndSwipeActions actions_;
  QWidget* card_;
  QTimer longPress_;
  bool pressed_ = false;
  bool dismissed_ = false;
  QPoint pressAt_;
  std::unique_ptr<ClockAnimation> slide_;
};

}  // namespace halvoren
