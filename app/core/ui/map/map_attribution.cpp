#include "app/core/ui/map/map_attribution.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/focus_ring.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

namespace halvoren {

namespace {

constexpr double kPaddingX = 7;
constexpr double kPaddingY = 3;
constexpr double kCornerRadius = 4;
// The box lets the map show through a little, as map attributions do.
constexpr int kBackgroundAlpha = 210;

}  // namespace

MapAttribution::MapAttribution(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("map-attribution"));
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  setAttribute(Qt::WA_TranslucentBackground);
  watchFocusModality();
  installKitAccessibility();
}

void MapAttribution::setContent(QString text, std::function<void()> onClick) {
  text_ = std::move(text);
  onClick_ = std::move(onClick);
  setAccessibleName(text_);
  setVisible(!text_.isEmpty());
  updateGeometry();
  adjustSize();
  update();
}

QFont MapAttribution::textFont() const {
  QFont font = kitFont(this, TextStyles::caption);
  font.setUnderline(true);
  return font;
}

QSize MapAttribution::sizeHint() const {
  const QFontMetricsF metrics(textFont());
  return QSizeF(metrics.horizontalAdvance(text_) + 2 * kPaddingX, metrics.height() + 2 * kPaddingY)
      .toSize()
      .grownBy(QMargins(0, 0, 1, 1));
}

void MapAttribution::paintEvent(QPaintEvent*) {
  const KitPalette palette = kitColors(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor background = palette.bgPrimary;
  background.setAlpha(kBackgroundAlpha);
  painter.setPen(Qt::NoPen);
  painter.setBrush(background);
  painter.drawRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
  painter.setFont(textFont());
  painter.setPen(pressed_ ? palette.labelSecondary : palette.labelPrimary);
  painter.drawText(QRectF(rect()).adjusted(kPaddingX, kPaddingY, -kPaddingX, -kPaddingY),
                   Qt::AlignCenter | Qt::TextSingleLine, text_);
  if (showsFocusRing(this)) paintFocusRing(painter, this, rect(), kCornerRadius);
  if (hasFocus()) {
    painter.setPen(QPen(palette.blue, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), kCornerRadius, kCornerRadius);
  }
}

void MapAttribution::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  pressed_ = true;
  update();
  event->accept();
}

void MapAttribution::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) return QWidget::mouseReleaseEvent(event);
  pressed_ = false;
  update();
  event->accept();
  if (rect().contains(event->position().toPoint()) && onClick_) onClick_();
}

void MapAttribution::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && onClick_) {
    event->accept();
    onClick_();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace halvoren
