#include "app/core/ui/media/drag_to_dismiss.h"

#include "app/core/motion/widget_clock.h"

#include "foundation/async/fake_clock.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace halvoren {
namespace {

class DragToDismissTest : public ::testing::Test {
 protected:
  DragToDismissTest() {
    setWidgetClock(&window_, &clock_);
    child_ = new QWidget;
    drag_ = new DragToDismiss(child_, &window_);
    drag_->setGeometry(0, 0, 400, 800);
    drag_->setOnDismiss([this] { ++dismissals_; });
    drag_->setOnProgress([this](double p) { progress_ << p; });
    drag_->setOnDragChanged([this](bool d) { dragChanges_ << d; });
  }

  // A drag from (200, 400) through the given vertical offsets, one every `step`.
  void dragThrough(std::initializer_list<double> offsets, std::chrono::milliseconds step = 16ms) {
    drag_->pointerDown(QPointF(200, 400));
    for (double dy : offsets) {
      clock_.advance(step);
      drag_->pointerMove(QPointF(200, 400 + dy));
    }
  }

  foundation::FakeClock clock_;
  QWidget window_;
  QWidget* child_ = nullptr;
  DragToDismiss* drag_ = nullptr;
  int dismissals_ = 0;
  QList<double> progress_;
  QList<bool> dragChanges_;
};

TEST_F(DragToDismissTest, AMovementOf18PixelsOrAMostlyHorizontalOneNeverStartsADrag) {
  drag_->pointerDown(QPointF(200, 400));
  drag_->pointerMove(QPointF(200, 418));
  EXPECT_FALSE(drag_->isDragging()) << "18 px is not more than 18";
  drag_->pointerMove(QPointF(230, 425));
  EXPECT_FALSE(drag_->isDragging()) << "more horizontal than vertical";
  drag_->pointerMove(QPointF(200, 419));
  EXPECT_TRUE(drag_->isDragging());
  EXPECT_EQ(dragChanges_, QList<bool>{true});
  EXPECT_DOUBLE_EQ(drag_->offset(), 19);
  EXPECT_EQ(child_->y(), 19) << "the child follows the drag vertically only";
  EXPECT_EQ(child_->x(), 0);
}

TEST_F(DragToDismissTest, AZoomedPhotoNeverStartsADrag) {
  drag_->setCanStartDrag([] { return false; });
  dragThrough({30, 80, 200});
  drag_->pointerUp();
  EXPECT_FALSE(drag_->isDragging());
  EXPECT_EQ(dismissals_, 0);
  EXPECT_TRUE(dragChanges_.isEmpty());
}

TEST_F(DragToDismissTest, ReleaseDismissesBeyondTheDistanceOrWithAFlingInTheDragDirection) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, double>> path;  // (ms since the previous move, offset)
    bool dismisses;
  };
  const Case cases[] = {
      {"released at 121 px, slowly", {{50, 30}, {50, 60}, {50, 90}, {50, 121}}, true},
      {"released at -121 px, slowly: up works alike", {{50, -30}, {50, -60}, {50, -90}, {50, -121}}, true},
      {"released at 100 px, slowly", {{50, 25}, {50, 50}, {50, 75}, {50, 100}}, false},
      // The last 100 ms cover 90 px: 900 px/s.
      {"released at 100 px moving down at 900 px/s", {{50, 10}, {50, 55}, {50, 100}}, true},
      {"released at 100 px moving up at 900 px/s", {{50, 190}, {50, 145}, {50, 100}}, false},
      {"released at -100 px moving up at 900 px/s", {{50, -10}, {50, -55}, {50, -100}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto* child = new QWidget;
    DragToDismiss drag(child, &window_);
    drag.setGeometry(0, 0, 400, 800);
    int dismissed = 0;
    double lastProgress = -1;
    drag.setOnDismiss([&] { ++dismissed; });
    drag.setOnProgress([&](double p) { lastProgress = p; });
    drag.pointerDown(QPointF(200, 400));
    for (const auto& [ms, dy] : c.path) {
      clock_.advance(std::chrono::milliseconds(ms));
      drag.pointerMove(QPointF(200, 400 + dy));
    }
    drag.pointerUp();
    EXPECT_EQ(dismissed, c.dismisses ? 1 : 0);
    EXPECT_EQ(drag.isDismissed(), c.dismisses);
    if (!c.dismisses) {
      clock_.advance(200ms);
      EXPECT_DOUBLE_EQ(drag.offset(), 0) << "settled back";
      EXPECT_DOUBLE_EQ(lastProgress, 0);
      EXPECT_EQ(child->y(), 0);
    }
  }
}

TEST_F(DragToDismissTest, ProgressIsTheOffsetOver120Clamped) {
  dragThrough({60, -90, 300});
  ASSERT_EQ(progress_.size(), 3);
  EXPECT_DOUBLE_EQ(progress_[0], 0.5);
  EXPECT_DOUBLE_EQ(progress_[1], 0.75);
  EXPECT_DOUBLE_EQ(progress_[2], 1.0);
}

TEST_F(DragToDismissTest, ASecondFingerSettlesThePhotoBack) {
  dragThrough({40, 100, 150});
  drag_->pointerDown(QPointF(300, 300));
  EXPECT_FALSE(drag_->isDragging());
  EXPECT_EQ(dragChanges_, (QList<bool>{true, false}));
  drag_->pointerUp();
  drag_->pointerUp();
  clock_.advance(100ms);
  EXPECT_GT(drag_->offset(), 0) << "still settling";
  EXPECT_LT(drag_->offset(), 150);
  clock_.advance(100ms);
  EXPECT_DOUBLE_EQ(drag_->offset(), 0);
  EXPECT_EQ(dismissals_, 0);
}

TEST_F(DragToDismissTest, OnceDismissedEveryLaterPointerIsIgnored) {
  dragThrough({50, 130});
  drag_->pointerUp();
  ASSERT_EQ(dismissals_, 1);
  progress_.clear();
  dragThrough({50, 130});
  drag_->pointerUp();
  EXPECT_EQ(dismissals_, 1);
  EXPECT_TRUE(progress_.isEmpty());
}

TEST_F(DragToDismissTest, MouseEventsOnTheChildDriveTheDragAndStillReachIt) {
  window_.resize(400, 800);
  window_.show();
  struct Recorder : QObject {
    int presses = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::MouseButtonPress) ++presses;
      return false;
    }
  } recorder;
  auto* inner = new QWidget(child_);
  inner->setGeometry(0, 0, 400, 800);
  inner->show();
  inner->installEventFilter(&recorder);
  // Global positions: the child moves with the drag, the pointer does not.
  const auto send = [&](QEvent::Type type, QPointF global, Qt::MouseButtons buttons) {
    QMouseEvent event(type, inner->mapFromGlobal(global), global, Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(inner, &event);
  };
  const QPointF origin = inner->mapToGlobal(QPointF(200, 400));
  send(QEvent::MouseButtonPress, origin, Qt::LeftButton);
  clock_.advance(50ms);
  send(QEvent::MouseMove, origin + QPointF(0, 60), Qt::LeftButton);
  EXPECT_DOUBLE_EQ(drag_->offset(), 60);
  clock_.advance(50ms);
  send(QEvent::MouseMove, origin + QPointF(0, 130), Qt::LeftButton);
  send(QEvent::MouseButtonRelease, origin + QPointF(0, 130), Qt::NoButton);
  EXPECT_EQ(recorder.presses, 1);
  EXPECT_EQ(dismissals_, 1) << "130 px down";
}

}  // namespace
}  // namespace halvoren
