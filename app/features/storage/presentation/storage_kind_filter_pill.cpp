#include "app/features/storage/presentation/storage_kind_filter_pill.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/kit_palette.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"

#include <QtGui/QPainter>

namespace halvoren {

namespace {

constexpr double kKindPillPadding = 16;
constexpr int kKindPillMinHeight = 40;

}  // namespace

StorageKindPill::StorageKindPill(QWidget* parent) : ToggleTarget(ToggleKind::radio, parent) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
}

void StorageKindPill::setLabel(const QString& label) {
  if (label_ == label) return;
  label_ = label;
  setAccessibleName(label);
  updateGeometry();
  update();
}

QSize StorageKindPill::sizeHint() const {
  const QFontMetricsF metrics(kitFont(this, TextStyles::calloutSemibold));
  return QSize(int(std::ceil(metrics.horizontalAdvance(label_) + 2 * kKindPillPadding)),
               std::max(kKindPillMinHeight, int(std::ceil(metrics.height() + 16))));
}

void StorageKindPill::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const HalvorenColors c = colors(this);
  const QPainterPath shape = pillPath(QRectF(rect()));
  p.fillPath(shape, isChecked() ? c.accent : kitColors(this).fillSecondary);
  p.setFont(kitFont(this, TextStyles::calloutSemibold));
  p.setPen(isChecked() ? c.onAccent : c.textPrimary);
  p.drawText(QRectF(rect()), Qt::AlignCenter, label_);
  paintInk(p, shape);
}

void StorageKindPill::changeEvent(QEvent* event) {
  ToggleTarget::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) updateGeometry();
}

}  // namespace halvoren
