// HalvorenSwitch: the client's one on/off switch: a pill, accent when on, with a round knob. The regular size
// (51 × 31) ends a settings row; the compact one, scaled down to a 30 px box with its tap target no larger than
// the pill, sits in a switch row inside a card (forms, the chat's poll and folder rows, the task forms). A tap,
// Space or Return reports the flipped value and changes nothing itself; the owner sets what it accepts with
// setOn, so the switch always shows the owner's state (a refused change springs back). Screen readers read it
// as a check box with its state (ToggleTarget).
//
//   auto* toggle = new HalvorenSwitch(row);                           // or HalvorenSwitch::Size::compact
//   toggle->setOn(settings.birthYearVisible);
//   toggle->setOnChanged([this](bool on) { toggleBirthYear(on); });
//
// Without a callback it is disabled and drawn dimmed. UI thread only.
#pragma once

#include "app/core/ui/common/toggle_target.h"

#include <QtCore/QSize>

#include <functional>

namespace halvoren {

class HalvorenSwitch : public ToggleTarget {
  Q_OBJECT

 public:
  enum class Size { regular, compact };
  static constexpr int kCompactHeight = 30;
  static QSize sizeOf(Size size);

  explicit HalvorenSwitch(QWidget* parent = nullptr);
  explicit HalvorenSwitch(Size size, QWidget* parent = nullptr);

  bool isOn() const { return isChecked(); }
  void setOn(bool on) { setChecked(on); }
  void setOnChanged(std::function<void(bool)> onChanged) { setOnToggled(std::move(onChanged)); }

  QSize sizeHint() const override { return sizeOf(size_); }
  QSize minimumSizeHint() const override { return sizeOf(size_); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Size size_;
};

}  // namespace halvoren
