#include "app/features/songs/presentation/widgets/songs_filter_controls.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/focus_ring.h"
#include "app/core/ui/common/kit_painting.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

#include <cmath>

namespace halvoren {

namespace {

constexpr double kRowRadius = 10;
constexpr int kRowVertical = 12;
constexpr int kRowSide = 4;
constexpr double kCheckSize = 20;
constexpr int kChipPadX = 12;
constexpr int kChipPadY = 6;

bool activates(QKeyEvent* event) {
  return event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

}  // namespace

SongsScopeRow::SongsScopeRow(QString label, QWidget* parent) : QWidget(parent), label_(std::move(label)) {
  setAccessibleName(label_);
  setEnabled(false);
  setFocusPolicy(Qt::TabFocus);
  watchFocusModality();
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SongsScopeRow::setSelected(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  update();
}

void SongsScopeRow::setOnTap(std::function<void()> onTap) {
  onTap_ = std::move(onTap);
  setEnabled(static_cast<bool>(onTap_));
}

QSize SongsScopeRow::sizeHint() const {
  const QFont font = kitFont(this, TextStyles::body);
  const int line = int(std::ceil(std::max(QFontMetricsF(font).height(), kCheckSize)));
  return QSize(int(std::ceil(textWidth(label_, font))) + 2 * kRowSide + int(kCheckSize) + 10,
               line + 2 * kRowVertical);
}

QSize SongsScopeRow::minimumSizeHint() const { return QSize(80, sizeHint().height()); }

void SongsScopeRow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF inner = QRectF(rect()).adjusted(kRowSide, kRowVertical, -kRowSide, -kRowVertical);
  const QColor ink = isEnabled() ? kitColors(this).labelPrimary : kitColors(this).labelTertiary;
  drawText(p, QRectF(inner.left(), inner.top(), inner.width() - kCheckSize - 8, inner.height()), label_,
           kitFont(this, TextStyles::body), ink,
           {.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignVCenter, .wrap = false});
  if (selected_) {
    paintIcon(p,
              QRectF(inner.right() - kCheckSize, inner.center().y() - kCheckSize / 2, kCheckSize, kCheckSize),
              Icons::check, kCheckSize, colors(this).accent, IconStyle::bold);
  }
  if (showsFocusRing(this)) paintFocusRing(p, this, QRectF(rect()), kRowRadius);
}

void SongsScopeRow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

void SongsScopeRow::keyPressEvent(QKeyEvent* event) {
  if (activates(event) && onTap_) return onTap_();
  QWidget::keyPressEvent(event);
}

SongsThemeChip::SongsThemeChip(QString label, QWidget* parent) : QWidget(parent), label_(std::move(label)) {
  setAccessibleName(label_);
  setEnabled(false);
  setFocusPolicy(Qt::TabFocus);
  watchFocusModality();
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SongsThemeChip::setSelected(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  update();
}

void SongsThemeChip::setOnTap(std::function<void()> onTap) {
  onTap_ = std::move(onTap);
  setEnabled(static_cast<bool>(onTap_));
}

QSize SongsThemeChip::sizeHint() const {
  const QFont font = kitFont(this, TextStyles::footnoteMedium);
  // A pixel to spare: a text cut by a rounding would lose its tail to the ellipsis.
  return QSize(int(std::ceil(textWidth(label_, font))) + 2 * kChipPadX + 2,
               int(std::ceil(QFontMetricsF(font).height())) + 2 * kChipPadY);
}

void SongsThemeChip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(Qt::NoPen);
  p.setBrush(selected_ ? colors(this).accent : kitColors(this).fillSecondary);
  p.drawPath(pillPath(box));
  const QColor ink = selected_ ? Qt::white : kitColors(this).labelPrimary;
  drawText(p, QRectF(rect()).adjusted(kChipPadX - 1, 0, -kChipPadX + 1, 0), label_,
           kitFont(this, TextStyles::footnoteMedium), ink,
           {.maxLines = 1, .alignment = Qt::AlignCenter, .wrap = false});
  if (showsFocusRing(this)) paintFocusRing(p, this, QRectF(rect()), height() / 2.0);
}

void SongsThemeChip::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

void SongsThemeChip::keyPressEvent(QKeyEvent* event) {
  if (activates(event) && onTap_) return onTap_();
  QWidget::keyPressEvent(event);
}

}  // namespace halvoren
