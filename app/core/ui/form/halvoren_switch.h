// HalvorenSwitch: the on/off switch at the end of a settings row: a 51 × 31 pill, accent when on, with a round
// knob. A tap reports the flipped value and changes nothing itself; the owner sets what it accepts with setOn,
// so the switch always shows the owner's state (a refused change springs back).
//
//   auto* toggle = new HalvorenSwitch(row);
//   toggle->setOn(settings.birthYearVisible);
//   toggle->setOnChanged([this](bool on) { toggleBirthYear(on); });
//
// Without a callback it is disabled and drawn dimmed. UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"

#include <functional>

namespace halvoren {

class HalvorenSwitch : public TapTarget {
  Q_OBJECT

 public:
  explicit HalvorenSwitch(QWidget* parent = nullptr);

  bool isOn() const { return on_; }
  void setOn(bool on);
  void setOnChanged(std::function<void(bool)> onChanged);

  QSize sizeHint() const override { return QSize(51, 31); }
  QAccessible::Role accessibleRole() const override { return QAccessible::CheckBox; }
  std::optional<bool> accessibleChecked() const override { return on_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool on_ = false;
  std::function<void(bool)> onChanged_;
};

}  // namespace halvoren
