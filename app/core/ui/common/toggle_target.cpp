#include "app/core/ui/common/toggle_target.h"

namespace halvoren {

ToggleTarget::ToggleTarget(ToggleKind kind, QWidget* parent) : TapTarget(parent), kind_(kind) {}

void ToggleTarget::setChecked(bool checked) {
  if (checked_ == checked) return;
  checked_ = checked;
  checkedChanged();
  update();
  notifyAccessibleState(this);
}

void ToggleTarget::setOnToggled(std::function<void(bool)> onToggled) {
  onToggled_ = std::move(onToggled);
  if (!onToggled_) {
    setOnTap({});
    return;
  }
  setOnTap([this] {
    // Copy: the owner may replace the callback or rebuild this control from inside it.
    auto callback = onToggled_;
    const bool flips = kind_ == ToggleKind::check || kind_ == ToggleKind::chip;
    callback(flips ? !checked_ : true);
  });
}

QAccessible::Role ToggleTarget::accessibleRole() const {
  switch (kind_) {
    case ToggleKind::check:
      return QAccessible::CheckBox;
    case ToggleKind::radio:
      return QAccessible::RadioButton;
    case ToggleKind::chip:
      // Qt's bridge reads a checkable button as a push button, whose state a reader never says: a chip is
      // read as the check box it behaves as.
      return QAccessible::CheckBox;
    case ToggleKind::tab:
      return QAccessible::PageTab;
  }
  return QAccessible::Button;
}

std::optional<bool> ToggleTarget::accessibleChecked() const {
  if (stateless_ || kind_ == ToggleKind::tab) return std::nullopt;
  return checked_;
}

bool ToggleTarget::accessibleSelected() const { return kind_ == ToggleKind::tab && checked_; }

}  // namespace halvoren
