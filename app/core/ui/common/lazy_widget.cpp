#include "app/core/ui/common/lazy_widget.h"

#include "app/core/ui/common/tab_chain_place.h"

namespace halvoren {

void LazyWidgetBase::setVisible(bool visible) {
  if (visible) {
    if (QWidget* w = ensure()) w->show();
  } else if (widget_) {
    widget_->hide();
  }
}

QWidget* LazyWidgetBase::ensure() {
  if (widget_) return widget_;
  QWidget* made = build_ ? build_() : nullptr;
  widget_ = made;
  // Made after its screen, it would stand last in the Tab chain and among its siblings.
  takeTabChainPlace(made);
  return made;
}

}  // namespace halvoren
