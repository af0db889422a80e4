// CalendarMonthSwipe: the horizontal drag over the month grid. When the left button lifts after a drag that
// went at least 12 px across and further across than up or down, it reports the drag's speed at its end (the
// last stretch of it, in px/s, positive to the right), and the release is not a tap on the day under it.
//
//   new CalendarMonthSwipe(grid, [this](double velocity) { swipeEnded(velocity); });
//
// Times come from the grid's clock (FakeClock in tests). UI thread only. A child of the grid; it ends with it.
#pragma once

#include <QtCore/QObject>

#include <functional>
#include <optional>

class QWidget;

namespace halvoren {

class CalendarMonthSwipe : public QObject {
  Q_OBJECT

 public:
  // A drag shorter than this is a tap on a day, not a swipe.
  static constexpr double kSlop = 12;

  CalendarMonthSwipe(QWidget* grid, std::function<void(double velocity)> ended);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A point of the drag and when it was there.
  struct Sample {
    double x = 0;
    double y = 0;
    qint64 us = 0;
  };

  qint64 elapsedUs() const;
  bool release(double x, double y);

  QWidget* grid_;
  std::function<void(double)> ended_;
  std::optional<Sample> start_;
  Sample previous_;
  Sample last_;
};

}  // namespace halvoren
