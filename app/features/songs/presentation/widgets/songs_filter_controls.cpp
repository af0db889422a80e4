#include "app/features/songs/presentation/widgets/songs_filter_controls.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <cmath>

namespace halvoren {

namespace {

constexpr int kRowVertical = 12;
constexpr int kRowSide = 4;
constexpr double kCheckSize = 20;
constexpr int kChipPadX = 12;
constexpr int kChipPadY = 6;

}  // namespace

SongsScopeRow::SongsScopeRow(QString label, QWidget* parent, ToggleKind kind)
    : ToggleTarget(kind, parent), label_(std::move(label)) {
  setAccessibleName(label_);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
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
  if (isChecked()) {
    paintIcon(p,
              QRectF(inner.right() - kCheckSize, inner.center().y() - kCheckSize / 2, kCheckSize, kCheckSize),
              Icons::check, kCheckSize, colors(this).accent, IconStyle::bold);
  }
}

SongsThemeChip::SongsThemeChip(QString label, QWidget* parent, ToggleKind kind)
    : ToggleTarget(kind, parent), label_(std::move(label)) {
  setAccessibleName(label_);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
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
  p.setBrush(isChecked() ? colors(this).accent : kitColors(this).fillSecondary);
  p.drawPath(pillPath(box));
  const QColor ink = isChecked() ? Qt::white : kitColors(this).labelPrimary;
  drawText(p, QRectF(rect()).adjusted(kChipPadX - 1, 0, -kChipPadX + 1, 0), label_,
           kitFont(this, TextStyles::footnoteMedium), ink,
           {.maxLines = 1, .alignment = Qt::AlignCenter, .wrap = false});
}

}  // namespace halvoren
