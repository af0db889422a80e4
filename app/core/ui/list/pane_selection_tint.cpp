#include "app/core/ui/list/pane_selection_tint.h"

#include "app/core/motion/clock_animation.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/list/pane_selectable_row.h"

#include <QtGui/QPainter>

#include <algorithm>

namespace halvoren {

void paintPaneSelection(QPainter& painter, const QRectF& box, double strength, const QWidget* view) {
  if (strength <= 0) return;
  painter.fillRect(box, withOpacity(paneSelectedRowColor(view), std::min(strength, 1.0)));
}

PaneSelectionTint::PaneSelectionTint(std::function<void(const QString& key)> repaintRow)
    : repaintRow_(std::move(repaintRow)) {}

PaneSelectionTint::~PaneSelectionTint() = default;

void PaneSelectionTint::setView(const QWidget* view) { view_ = const_cast<QWidget*>(view); }

void PaneSelectionTint::select(const std::optional<QString>& key) {
  if (key == selected_) return;
  const std::optional<QString> previous = std::exchange(selected_, key);
  dropSettled();
  if (!view_) {
    fades_.clear();
    return;
  }
  if (previous) fadeOf(*previous, 1).reverse();
  if (key) fadeOf(*key, 0).forward();
}

double PaneSelectionTint::strength(const QString& key) const {
  for (const Fade& fade : fades_) {
    if (fade.key == key) return fade.animation->value();
  }
  return selected_ == key ? 1 : 0;
}

double PaneSelectionTint::strength(const QString& key, const QWidget* view) const {
  if (view_ != view) view_ = const_cast<QWidget*>(view);
  return strength(key);
}

bool PaneSelectionTint::isRunning() const {
  return std::any_of(fades_.begin(), fades_.end(), [](const Fade& f) { return f.animation->isAnimating(); });
}

ClockAnimation& PaneSelectionTint::fadeOf(const QString& key, double from) {
  for (Fade& fade : fades_) {
    if (fade.key == key) return *fade.animation;
  }
  auto animation = std::make_unique<ClockAnimation>(clockOf(view_), kFade);
  animation->setValue(from);
  animation->setOnTick([this, key] {
    if (repaintRow_) repaintRow_(key);
  });
  fades_.push_back(Fade{key, std::move(animation)});
  return *fades_.back().animation;
}

// A row that has faded out is back to the rule "selected or not"; its animation goes, so the list keeps
// only the selected row's and the running ones.
void PaneSelectionTint::dropSettled() {
  std::erase_if(fades_,
                [](const Fade& f) { return !f.animation->isAnimating() && f.animation->value() <= 0; });
}

}  // namespace halvoren
