// ToggleTarget: the base of the kit's controls that are on or off, or chosen or not: switches, check boxes, the
// one choice of a group, chips, segments and tabs. It holds the state the control shows, repaints it when it
// changes and tells screen readers: a switch or check box is read as a check box, a choice as a radio button,
// a chip as a check box too (each checkable, checked or not: Qt's bridge reads a checkable button as a push
// button, whose state a reader never says), a segment or tab as a page tab (selected or not), and each change
// of the state is one state-changed event.
//
//   class MyChip : public ToggleTarget {
//    public:
//     MyChip() : ToggleTarget(ToggleKind::chip) {}
//     void paintEvent(QPaintEvent*) override { QPainter p(this); p.fillRect(rect(), isChecked() ? a : b); }
//   };
//   chip->setChecked(filter.unreadOnly);
//   chip->setOnToggled([this](bool on) { setUnreadOnly(on); });   // the owner sets what it accepts back
//
// A tap, Space or Return asks the owner for the flipped value of a switch, check box or chip, and for
// `true` on a choice, segment or tab (choosing the chosen one again asks again). The control changes only
// when its owner calls setChecked, so it always shows the owner's state (a refused change springs back).
//
// UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"

#include <functional>

namespace halvoren {

enum class ToggleKind {
  check,  // on or off (a switch, a check box)
  radio,  // the one chosen option of a group
  chip,   // a filter that is on or off beside others
  tab,    // the selected segment or tab of a bar
};

class ToggleTarget : public TapTarget {
  Q_OBJECT

 public:
  explicit ToggleTarget(ToggleKind kind, QWidget* parent = nullptr);

  ToggleKind toggleKind() const { return kind_; }
  // A control of a toggle's family that only acts (a suggestion among presets) and says so: a button with
  // no state, which checks of the kit's rules pass as such.
  bool tellsNoState() const { return stateless_; }
  bool isChecked() const { return checked_; }
  // Shows `checked`; a change repaints the control and is told to screen readers.
  void setChecked(bool checked);
  // What a tap asks for (see above); none disables the control.
  void setOnToggled(std::function<void(bool)> onToggled);

  QAccessible::Role accessibleRole() const override;
  std::optional<bool> accessibleChecked() const override;
  bool accessibleSelected() const override;

 protected:
  // For a control that changes what it is (a pill of a group that turns from one choice to several).
  void setToggleKind(ToggleKind kind) { kind_ = kind; }
  void setTellsNoState(bool stateless) { stateless_ = stateless; }
  // Called after the state changed, before the repaint (a control whose children show the state).
  virtual void checkedChanged() {}

 private:
  ToggleKind kind_;
  bool stateless_ = false;
  bool checked_ = false;
  std::function<void(bool)> onToggled_;
};

}  // namespace halvoren
