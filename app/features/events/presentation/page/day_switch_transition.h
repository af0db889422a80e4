// DaySwitchTransition: the event page's change from one day's programme to another. For 280 ms the outgoing
// day slides a full width away while fading out (ease-in cubic) and the incoming one slides in from the other
// side while fading in (ease-out cubic): from the right when moving to a later day, from the left otherwise.
//
// It is a picture laid over the swipe area's visible part: the outgoing day as it was shown, the incoming one
// once laid out. Under it the incoming day is already in place, so nothing moves when the picture goes; the
// outgoing day is already hidden, so only the incoming one takes presses, through the picture.
//
//   DaySwitchTransition::start(area, oldContent, +1);   // before oldContent is taken out
//
// Runs on the widget's clock (a FakeClock in tests). Key "event-schedule-day-switch". UI thread only.
#pragma once

#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

#include <memory>

namespace halvoren {

class ClockAnimation;

// Where each day stands `elapsed` (0 to 1) into a switch in `direction` (+1 to a later day, -1 to an earlier
// one) across `width` pixels: horizontal offsets from their place and opacities.
struct DaySwitchFrame {
  double outgoingX = 0;
  double outgoingOpacity = 1;
  double incomingX = 0;
  double incomingOpacity = 0;
};
DaySwitchFrame daySwitchFrame(double elapsed, int direction, double width);

class DaySwitchTransition : public QWidget {
  Q_OBJECT

 public:
  // Lays a switch over `area`, showing `outgoing` (a child of `area`, still in place) leaving. A switch already
  // running there ends first. Does nothing when the area is not on screen.
  static DaySwitchTransition* start(QWidget* area, QWidget* outgoing, int direction);
  ~DaySwitchTransition() override;

  DaySwitchFrame frame() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  DaySwitchTransition(QWidget* area, const QRect& shownRect, QPixmap outgoing, int direction);
  void tick();

  int direction_;
  QPixmap outgoing_;
  QPixmap incoming_;
  std::unique_ptr<ClockAnimation> animation_;
};

}  // namespace halvoren
