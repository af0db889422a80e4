#include "app/core/ui/buttons/full_width_button.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/spinner.h"

namespace halvoren {

FullWidthButton::FullWidthButton(QWidget* parent, double spinnerSize)
    : TapTarget(parent),
      spinner_(new Spinner(this)),
      spinnerSize_(spinnerSize),
      press_(this, PressEffect::shrink, PressHaptic::light) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  spinner_->hide();
  callbacksChanged();
}

void FullWidthButton::setLabel(const QString& label) {
  // Screens set their button's label again on every change of what they show (a task's card at each reply of
  // its sync), and a screen reader says the new name of the button that has the keyboard at each rename: only
  // a label that changed renames it, once.
  if (label == label_) return;
  label_ = label;
  notifyAccessibleName(this);
  update();
}

void FullWidthButton::setOnPressed(std::function<void()> onPressed) { setOnTap(std::move(onPressed)); }

void FullWidthButton::setLoading(bool loading) {
  loading_ = loading;
  spinner_->setVisible(loading);
  setBlocked(loading);
}

void FullWidthButton::setDestructive(bool destructive) {
  destructive_ = destructive;
  styleChanged();
  update();
}

void FullWidthButton::callbacksChanged() {
  press_.setEnabled(isEnabled());
  styleChanged();
}

void FullWidthButton::resizeEvent(QResizeEvent* event) {
  TapTarget::resizeEvent(event);
  const int side = static_cast<int>(spinnerSize_);
  spinner_->setGeometry((width() - side) / 2, (height() - side) / 2, side, side);
}

QColor FullWidthButton::toneColor() const {
  const auto c = colors(this);
  return destructive_ ? c.destructive : c.accent;
}

}  // namespace halvoren
