// VoiceRecordBlob: the red disc that grows out of the microphone while a held recording runs: it pulses with
// the input level, follows the pointer sideways at 35 % of the drag (at most 60 px), and turns grey with a
// discard glyph while the recording is marked for discarding.
//
//   auto* blob = new VoiceRecordBlob(window);          // floats over everything, ignores the pointer
//   blob->setAnchor(buttonCentreInWindow);
//   blob->setInputs({.active = true, .cancelling = false, .level = 0.4});
//   blob->setDragDx(-30);
//   blob->setOnDismissed([blob] { blob->hide(); });    // after the shrink has finished
//
// Animations run on the widget's clock (widget_clock.h). UI thread only.
#pragma once

#include "app/core/motion/clock_animation.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

namespace halvoren {

class VoiceRecordBlob : public QWidget {
  Q_OBJECT

 public:
  struct Inputs {
    bool active = false;
    bool cancelling = false;
    double level = 0;  // 0..1
    bool operator==(const Inputs&) const = default;
  };

  explicit VoiceRecordBlob(QWidget* parent);
  ~VoiceRecordBlob() override;

  void setInputs(Inputs inputs);
  void setDragDx(double dx);
  // The centre of the microphone, in the parent's coordinates.
  void setAnchor(QPoint centre);
  void setOnDismissed(std::function<void()> onDismissed) { onDismissed_ = std::move(onDismissed); }

  const Inputs& inputs() const { return inputs_; }
  // The sideways offset of the disc: dragDx × 0.35 within −60..60.
  double sideOffset() const;
  // 1 + 1.4 × grow: 2.4 times the microphone's 44 px at rest.
  double scale() const;
  // 0 red, 1 grey.
  double armed() const;
  double smoothedPulse() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void place();

  Inputs inputs_;
  double dragDx_ = 0;
  QPoint anchor_;
  double pulseFrom_ = 0;
  double pulseTo_ = 0;
  std::unique_ptr<ClockAnimation> scale_;
  std::unique_ptr<ClockAnimation> pulse_;
  std::unique_ptr<ClockAnimation> armed_;
  std::function<void()> onDismissed_;
};

}  // namespace halvoren
