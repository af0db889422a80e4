#include "app/core/ui/form/halvoren_info_row.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"

#include <QtGui/QPainter>

#include <cmath>

namespace halvoren {

namespace {
constexpr double kInfoRowMinHeight = 68;
constexpr double kInfoRowPadH = 16;
constexpr double kInfoRowPadV = 12;
constexpr double kLineGap = 2;
constexpr double kTrailingGap = 8;
}  // namespace

HalvorenInfoRow::HalvorenInfoRow(QString label, QString value, QWidget* parent)
    : TapTarget(parent), label_(std::move(label)), value_(std::move(value)) {
  updateSaid();
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Minimum);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void HalvorenInfoRow::updateSaid() {
  const bool readAsText = !hasOnTap() && trailing_;
  const QString name = readAsText ? label_ + QStringLiteral(", ") + value_ : label_;
  const QString description = readAsText ? QString() : value_;
  if (accessibleName() != name) setAccessibleName(name);
  if (accessibleDescription() != description) setAccessibleDescription(description);
}

void HalvorenInfoRow::setValueColor(std::optional<QColor> color) {
  valueColor_ = std::move(color);
  update();
}

void HalvorenInfoRow::setValueMaxLines(int lines) {
  valueMaxLines_ = lines;
  updateGeometry();
  update();
}

void HalvorenInfoRow::setTrailing(QWidget* trailing) {
  if (trailing_) trailing_->deleteLater();
  trailing_ = trailing;
  if (trailing_) {
    trailing_->setParent(this);
    trailing_->show();
  }
  updateSaid();
  updateGeometry();
}

double HalvorenInfoRow::textWidthFor(double width) const {
  double w = width - 2 * kInfoRowPadH;
  if (trailing_) w -= trailing_->sizeHint().width() + kTrailingGap;
  return std::max(0.0, w);
}

int HalvorenInfoRow::heightForWidth(int width) const {
  const double w = textWidthFor(width);
  const double text =
      textHeight(label_, kitFont(this, TextStyles::callout), w, {.maxLines = 1, .wrap = false}) + kLineGap +
      textHeight(value_, kitFont(this, TextStyles::bodyMedium), w,
                 {.maxLines = valueMaxLines_, .wrap = valueMaxLines_ != 1});
  return static_cast<int>(std::ceil(std::max(kInfoRowMinHeight, text + 2 * kInfoRowPadV)));
}

void HalvorenInfoRow::resizeEvent(QResizeEvent* event) {
  TapTarget::resizeEvent(event);
  if (trailing_) {
    const QSize hint = trailing_->sizeHint();
    trailing_->setGeometry(static_cast<int>(width() - kInfoRowPadH - hint.width()),
                           (height() - hint.height()) / 2, hint.width(), hint.height());
  }
}

void HalvorenInfoRow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRect(rect());
  paintInk(p, shape);
  const auto k = kitColors(this);
  const double w = textWidthFor(width());
  const QFont labelFont = kitFont(this, TextStyles::callout);
  const QFont valueFont = kitFont(this, TextStyles::bodyMedium);
  const TextOptions valueOptions{.maxLines = valueMaxLines_, .wrap = valueMaxLines_ != 1};
  const double labelH = textHeight(label_, labelFont, w, {.maxLines = 1, .wrap = false});
  const double valueH = textHeight(value_, valueFont, w, valueOptions);
  double y = (height() - labelH - kLineGap - valueH) / 2;
  drawText(p, QRectF(kInfoRowPadH, y, w, labelH), label_, labelFont, k.labelSecondary,
           {.maxLines = 1, .wrap = false});
  y += labelH + kLineGap;
  drawText(p, QRectF(kInfoRowPadH, y, w, valueH), value_, valueFont, valueColor_.value_or(k.labelPrimary),
           valueOptions);
}

}  // namespace halvoren
