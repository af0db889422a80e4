// CompactAdaptiveSwitch: an on/off switch the size of the kit's settings switch scaled down to fit a box
// 30 px high (its 51 × 31 pill at 30/31), its tap target no larger than the pill, for a switch row inside a
// card: the ministry form's switch rows, "Join the chat" when a ministry chat is created, the event form's
// "All day" row and the calendar filter's scope row. A tap reports the flipped value and changes nothing
// itself: the owner sets the value it accepts, so the switch always shows the owner's state. The owner puts
// the row's key on the switch itself (setObjectName).
//
//   auto* toggle = new CompactAdaptiveSwitch(row);
//   toggle->setOn(state.autoCreateChat);
//   toggle->setOnChanged([this](bool on) { controller()->setAutoCreateChat(on); });
//
// Without a callback it is disabled and drawn dimmed. UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"

#include <QtCore/QSize>

#include <functional>

namespace halvoren {

class CompactAdaptiveSwitch : public TapTarget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 30;
  // 51 × 31 scaled down (never up) to kHeight.
  static QSize compactSize();

  explicit CompactAdaptiveSwitch(QWidget* parent = nullptr);

  bool isOn() const { return on_; }
  void setOn(bool on);
  void setOnChanged(std::function<void(bool)> onChanged);

  QSize sizeHint() const override { return compactSize(); }
  QSize minimumSizeHint() const override { return compactSize(); }
  QAccessible::Role accessibleRole() const override { return QAccessible::CheckBox; }
  std::optional<bool> accessibleChecked() const override { return on_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool on_ = false;
  std::function<void(bool)> onChanged_;
};

}  // namespace halvoren
