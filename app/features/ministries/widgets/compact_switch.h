// CompactSwitch: the kit's on/off switch scaled down to a 30 px high box with a tap target no larger than it,
// for a switch row inside a card (the ministry form's switch rows, "Join the chat" when creating a chat).
// Like the kit's switch, a tap reports the flipped value and changes nothing itself: the owner sets the value
// it accepts, so the switch always shows the owner's state.
//
//   auto* toggle = new CompactSwitch(row);
//   toggle->setValue(state.autoCreateChat);
//   toggle->setOnChanged([this](bool on) { controller()->setAutoCreateChat(on); });
//
// Without a callback it is disabled and drawn dimmed. UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"

#include <functional>

namespace halvoren {

class CompactSwitch : public TapTarget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 30;

  explicit CompactSwitch(QWidget* parent = nullptr);

  bool value() const { return value_; }
  void setValue(bool value);
  void setOnChanged(std::function<void(bool)> onChanged);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool value_ = false;
  std::function<void(bool)> onChanged_;
};

}  // namespace halvoren
