#include "app/features/tasks/presentation/projects/stage_dot.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/theme_lookup.h"
#include "app/features/tasks/presentation/projects/stage_color.h"

#include <cmath>

#include <QtGui/QPainter>

namespace halvoren {

StageDot::StageDot(std::optional<QString> color, double diameter, QWidget* parent, int box)
    : ToggleTarget(ToggleKind::radio, parent),
      color_(std::move(color)),
      diameter_(diameter),
      box_(std::max(box, static_cast<int>(std::ceil(diameter)))) {
  setFixedSize(box_, box_);
  setFocusPolicy(Qt::NoFocus);
}

void StageDot::setColor(std::optional<QString> color) {
  color_ = std::move(color);
  update();
}

void StageDot::setSelected(bool selected) {
  if (!swatch_) {
    swatch_ = true;
    setFocusPolicy(Qt::TabFocus);
  }
  setChecked(selected);
}

QSize StageDot::sizeHint() const { return QSize(box_, box_); }

QAccessible::Role StageDot::accessibleRole() const {
  return swatch_ ? ToggleTarget::accessibleRole() : QAccessible::Button;
}

std::optional<bool> StageDot::accessibleChecked() const {
  return swatch_ ? ToggleTarget::accessibleChecked() : std::nullopt;
}

void StageDot::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Pressing shrinks the dot a little, as the kit's pressables do.
  const double d = diameter_ * (isPressedDown() ? 0.92 : 1.0);
  const QRectF circle((width() - d) / 2, (height() - d) / 2, d, d);
  p.setPen(Qt::NoPen);
  p.setBrush(StageColor::resolve(this, color_));
  p.drawEllipse(circle);
  if (isChecked()) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colors(this).accent, 3));
    const double ring = std::min(width(), height()) - 3.0;
    p.drawEllipse(QRectF((width() - ring) / 2, (height() - ring) / 2, ring, ring));
  }
}

}  // namespace halvoren
