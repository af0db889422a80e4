// DragToDismiss: wraps a view that the user can drag up or down to dismiss (the avatar viewer's photo, the
// chat media viewer). A vertical drag of more than 18 px starts when canStartDrag allows it; releasing beyond
// 120 px, or with a fling faster than 800 px/s in the direction of the drag, dismisses; anything else settles
// back over 200 ms. Progress (|offset| / 120, clamped to 0..1) is reported on every move and settle frame.
//
//   auto* drag = new DragToDismiss(photo, this);
//   drag->setCanStartDrag([photo] { return photo->isAtInitialScale(); });
//   drag->setOnProgress([this](double p) { setBackdropProgress(p); });
//   drag->setOnDismiss([this] { close(); });
//
// The child still receives every mouse event; the wrapper only watches them (in global coordinates, so the
// moving child does not feed back into the drag). Once dismissed it ignores every later pointer.
// UI thread only. Timing (velocity, settle) runs on the widget's clock (widget_clock.h).
#pragma once

#include "app/core/motion/clock_animation.h"

#include <QtWidgets/QWidget>

class QMouseEvent;

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace halvoren {

class DragToDismiss : public QWidget {
  Q_OBJECT

 public:
  static constexpr double kStartSlop = 18;
  static constexpr double kDismissDistance = 120;
  static constexpr double kFlingVelocity = 800;  // px/s

  explicit DragToDismiss(QWidget* child, QWidget* parent = nullptr);
  ~DragToDismiss() override;

  void setOnDismiss(std::function<void()> onDismiss) { onDismiss_ = std::move(onDismiss); }
  void setCanStartDrag(std::function<bool()> canStartDrag) { canStartDrag_ = std::move(canStartDrag); }
  void setOnProgress(std::function<void(double)> onProgress) { onProgress_ = std::move(onProgress); }
  void setOnDragChanged(std::function<void(bool)> onDragChanged) {
    onDragChanged_ = std::move(onDragChanged);
  }

  // The pointer protocol, fed by the watched mouse events; positions are global.
  void pointerDown(QPointF position);
  void pointerMove(QPointF position);
  void pointerUp();
  void pointerCancel();

  double offset() const { return offset_; }
  bool isDragging() const { return dragging_; }
  bool isDismissed() const { return dismissed_; }
  QWidget* child() const { return child_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Sample {
    double ms;
    double y;
  };
  struct LastMouseEvent {
    int type;
    quint64 timestamp;
    QPointF global;
    bool operator==(const LastMouseEvent&) const = default;
  };
  bool isRepeatOfLastMouseEvent(const QMouseEvent* event);
  void watch(QObject* object);
  void placeChild();
  void reportProgress();
  void endDrag(bool dismiss);
  double verticalVelocity() const;

  QWidget* child_;
  std::function<void()> onDismiss_;
  std::function<bool()> canStartDrag_;
  std::function<void(double)> onProgress_;
  std::function<void(bool)> onDragChanged_;

  double offset_ = 0;
  bool dragging_ = false;
  bool dismissed_ = false;
  int pointers_ = 0;
  std::optional<QPointF> start_;
  std::vector<Sample> samples_;
  std::optional<LastMouseEvent> lastMouseEvent_;
  std::unique_ptr<ClockAnimation> settle_;
  double settleFrom_ = 0;
};

}  // namespace halvoren
