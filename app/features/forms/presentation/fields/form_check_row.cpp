#include "app/features/forms/presentation/fields/form_check_row.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/kit_palette.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace halvoren {

namespace {

constexpr int kCheckRowBox = 22;
constexpr int kCheckRowGap = 12;
constexpr int kCheckRowVertical = 8;
constexpr int kCheckRowMinHeight = 40;

}  // namespace

FormCheckRow::FormCheckRow(const QString& label, QWidget* parent)
    : ToggleTarget(ToggleKind::check, parent),
      label_(new KitLabel(
          label, TextStyles::body, [](const QWidget* w) { return kitColors(w).labelPrimary; }, this)) {
  label_->setMaxLines(4);
  label_->setAttribute(Qt::WA_TransparentForMouseEvents);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QString FormCheckRow::label() const { return label_->text(); }

int FormCheckRow::heightForWidth(int width) const {
  const int textWidth = std::max(40, width - kCheckRowBox - kCheckRowGap);
  return std::max(kCheckRowMinHeight, label_->heightForWidth(textWidth) + 2 * kCheckRowVertical);
}

QSize FormCheckRow::sizeHint() const {
  return QSize(kCheckRowBox + kCheckRowGap + label_->naturalWidth(), heightForWidth(320));
}

QSize FormCheckRow::minimumSizeHint() const {
  return QSize(kCheckRowBox + kCheckRowGap + 40, kCheckRowMinHeight);
}

void FormCheckRow::resizeEvent(QResizeEvent* event) {
  ToggleTarget::resizeEvent(event);
  const int x = kCheckRowBox + kCheckRowGap;
  const int textWidth = std::max(0, width() - x);
  const int textHeight = label_->heightForWidth(textWidth);
  label_->setGeometry(x, (height() - textHeight) / 2, textWidth, textHeight);
}

void FormCheckRow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (!isEnabled()) p.setOpacity(0.4);
  const QRectF box(0.5, (height() - kCheckRowBox) / 2.0 + 0.5, kCheckRowBox - 1, kCheckRowBox - 1);
  const QColor accent = colors(this).accent;
  QPainterPath shape;
  shape.addRoundedRect(box, 5, 5);
  if (isChecked()) {
    p.fillPath(shape, accent);
    paintIcon(p, box, Icons::check, 16, colors(this).onAccent, IconStyle::bold);
  } else {
    p.setPen(QPen(kitColors(this).labelTertiary, 1.5));
    p.drawPath(shape);
  }
}

}  // namespace halvoren
