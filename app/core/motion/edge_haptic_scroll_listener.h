// EdgeHapticScrollListener: asks for one haptic tick when the user drags a list against its start or end, and
// again only after the list has left the edge or a new drag has begun. Desktop has no haptics, so the tick
// does nothing there; the listener still tracks the drag so that the behaviour is the same everywhere.
//
// It follows the vertical scroll bar of a scroll area: a drag of the bar's handle is a user drag, wheel and
// programmatic scrolling are not.
//
//   auto* edge = new EdgeHapticScrollListener(chatList);   // owned by the list
//
// UI thread only.
#pragma once

#include "app/core/motion/press_effect.h"

#include <QtCore/QObject>

#include <functional>

class QAbstractScrollArea;

namespace halvoren {

class EdgeHapticScrollListener : public QObject {
 public:
  explicit EdgeHapticScrollListener(QAbstractScrollArea* list);
  // Without a list, for driving by hand.
  EdgeHapticScrollListener() = default;

  void setHapticRequester(std::function<void(PressHaptic)> requester) {
    requestHaptic_ = std::move(requester);
  }

  void scrollStarted(bool byUserDrag);
  void scrollEnded();
  void overscrolled();
  // A scroll update to `position` within [minimum, maximum].
  void scrolled(int position, int minimum, int maximum);

  bool armed() const { return armed_; }
  bool dragging() const { return dragging_; }

 private:
  void fire();

  bool armed_ = true;
  bool dragging_ = false;
  std::function<void(PressHaptic)> requestHaptic_ = &requestHaptic;
};

}  // namespace halvoren
