// ScrollToBottomFab: the round button of the message list that scrolls back to the newest messages, with the
// count of messages that arrived while the user was away. It fades and grows in (and out) over 160 ms, and
// takes no clicks while hidden.
//
//   auto* fab = new ScrollToBottomFab(list);
//   fab->setLabel(labels->scrollToLatest);
//   fab->setShown(tracker.showScrollToBottom());
//   fab->setCount(tracker.unseenCount());
//   connect(fab, &ScrollToBottomFab::pressed, list, &MessageList::jumpToBottom);
//
// A kit button (TapTarget): while shown, Tab reaches it, Return and Space press it and readers read it as a
// button under its label; hidden, it is disabled.
//
// 44 × 54 logical pixels: the circle at the bottom, the badge on top. UI thread only; animates on the clock
// of its parent at construction (widget_clock.h).
#pragma once

#include "app/core/motion/clock_animation.h"
#include "app/core/motion/pressable.h"
#include "app/core/ui/common/tap_target.h"

namespace halvoren {

class CountBadge;

class ScrollToBottomFab : public TapTarget {
  Q_OBJECT

 public:
  explicit ScrollToBottomFab(QWidget* parent = nullptr);

  void setShown(bool shown);
  bool isShown() const { return shown_; }
  void setCount(int count);
  int count() const { return count_; }
  void setLabel(const QString& label);
  // 0 hidden … 1 shown, as the animation stands.
  double presence() const { return animation_.curvedValue(); }

  QSize sizeHint() const override;

 signals:
  void pressed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  double focusRingRadius() const override { return width() / 2.0; }

 private:
  bool shown_ = false;
  int count_ = 0;
  ClockAnimation animation_;
  Pressable press_;
  CountBadge* badge_;
};

}  // namespace halvoren
