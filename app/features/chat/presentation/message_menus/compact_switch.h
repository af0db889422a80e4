// CompactSwitch: the small on/off switch of form rows (30 px high): an accent track with the knob at the
// right when on, a neutral track with the knob at the left when off. A tap flips it and reports the new
// value.
//
//   auto* multi = new CompactSwitch(this);
//   multi->setOnChanged([this](bool on) { multiChoice_ = on; });
//
// UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"

#include <functional>

namespace halvoren {

class CompactSwitch : public TapTarget {
  Q_OBJECT

 public:
  explicit CompactSwitch(QWidget* parent = nullptr);

  bool isOn() const { return on_; }
  void setOn(bool on);
  void setOnChanged(std::function<void(bool)> onChanged) { onChanged_ = std::move(onChanged); }
  QSize sizeHint() const override { return QSize(50, 30); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool on_ = false;
  std::function<void(bool)> onChanged_;
};

}  // namespace halvoren
