// SongSetPageSlide: the set viewer's move to the page before or after through the pager. For 260 ms, ease-out
// cubic, the page left slides a full width away and the page arrived at slides in from the other side: from
// the right when moving on to a later page, from the left otherwise.
//
// It is a picture laid over the page stack: the page left as it was shown, the page arrived at once laid out.
// Under it the new page already stands in place and takes the presses, so nothing changes when the picture
// goes.
//
//   SongSetPageSlide::start(stack, stack->currentWidget(), +1);   // before the stack shows the new page
//
// Runs on the widget's clock (a FakeClock in tests). Key "song-set-page-slide". UI thread only.
#pragma once

#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

#include <chrono>
#include <memory>

namespace halvoren {

class ClockAnimation;

class SongSetPageSlide : public QWidget {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kDuration{260};

  // Lays a slide over `stack` (a child of its parent, as the slide will be) showing `leaving` (the page it
  // shows now) going in `direction` (+1 to a later page, -1 to an earlier one). A slide already running there
  // ends first. Does nothing when the stack is not on screen.
  static SongSetPageSlide* start(QWidget* stack, QWidget* leaving, int direction);
  ~SongSetPageSlide() override;

  // How far the pages have moved: 0 at the start, 1 once the new page stands in place (eased).
  double progress() const;
  // The horizontal offsets from their places of the page left and of the page arrived at.
  double leavingX() const;
  double arrivingX() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SongSetPageSlide(QWidget* stack, QPixmap leaving, int direction);
  void tick();

  QWidget* stack_;
  int direction_;
  QPixmap leaving_;
  QPixmap arriving_;
  std::unique_ptr<ClockAnimation> animation_;
};

}  // namespace halvoren
