// DaySwipeArea: the horizontal drag around the event page's programme that steps between days. A press
// that then moves sideways further than it moves up or down (past a small slop) becomes a day drag: the
// controls under it no longer get the press, the distance adds up, and at release the drag's distance and
// end velocity decide the step (daySwipeStep). Vertical moves are left to the scrolling page.
//
//   auto* swipe = new DaySwipeArea(this);
//   swipe->setContent(dayView);
//   swipe->setOnStep([this](int step) { stepDay(step); });
//
// Velocities are measured on the widget's clock (a FakeClock in tests); tests may also feed a drag as values
// with addDrag() / endDrag(). Key "event-schedule-day-swipe". UI thread only.
#pragma once

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtWidgets/QWidget>

#include <chrono>
#include <functional>

class QVBoxLayout;

namespace halvoren {

class DaySwipeArea : public QWidget {
  Q_OBJECT

 public:
  explicit DaySwipeArea(QWidget* parent = nullptr);
  ~DaySwipeArea() override;

  // Takes `content` into the area (the previous content is only taken out). A `direction` of +1 (a later day)
  // or -1 (an earlier one) slides the previous content out and the new one in; 0 swaps at once.
  void setContent(QWidget* content, int direction = 0);
  QWidget* content() const { return content_; }
  void setOnStep(std::function<void(int step)> onStep) { onStep_ = std::move(onStep); }

  double dragDx() const { return dragDx_; }
  void beginDrag();
  void addDrag(double dx);
  // Ends the drag with its end velocity (px/s along x; 0 when none is known) and steps when it counts.
  void endDrag(double velocity);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool isInside(QObject* object) const;
  double velocityNow() const;

  QVBoxLayout* layout_;
  QWidget* content_ = nullptr;
  std::function<void(int)> onStep_;
  double dragDx_ = 0;
  // The press being watched: where it began and whether it became a day drag.
  bool pressed_ = false;
  bool dragging_ = false;
  QPointF pressAt_;
  QPointF lastAt_;
  struct Sample {
    std::chrono::microseconds at;
    double x;
  };
  QList<Sample> samples_;
};

}  // namespace halvoren
