// DutySwitch: the on/off switch of the rotation form's review row: a 51 × 31 track, accent when on, with a
// round knob. A tap reports the flipped value; the owner stores it and sets it back with setOn.
//
//   auto* toggle = new DutySwitch(needsAcceptance, [this](bool on) { setNeedsAcceptance(on); });
//
// UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"

#include <functional>

namespace halvoren {

class DutySwitch : public TapTarget {
  Q_OBJECT

 public:
  DutySwitch(bool on, std::function<void(bool)> onChanged, QWidget* parent = nullptr);

  bool isOn() const { return on_; }
  void setOn(bool on);
  QSize sizeHint() const override { return QSize(51, 31); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool on_;
  std::function<void(bool)> onChanged_;
};

}  // namespace halvoren
