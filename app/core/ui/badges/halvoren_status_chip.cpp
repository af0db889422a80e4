#include "app/core/ui/badges/halvoren_status_chip.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <cmath>

namespace halvoren {

namespace {
constexpr double kPadH = 8;
constexpr double kPadV = 3;
}  // namespace

HalvorenStatusChip::HalvorenStatusChip(QString label, StatusChipTone tone, QWidget* parent)
    : QWidget(parent), label_(std::move(label)), tone_(tone) {
  setAccessibleName(label_);
  setFixedSize(sizeHint());
}

QSize HalvorenStatusChip::sizeHint() const {
  const QFont font = kitFont(this, TextStyles::caption);
  return QSize(static_cast<int>(std::ceil(textWidth(label_, font) + 2 * kPadH)),
               static_cast<int>(std::ceil(QFontMetricsF(font).height() + 2 * kPadV)));
}

void HalvorenStatusChip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto c = colors(this);
  const bool accent = tone_ == StatusChipTone::accent;
  p.fillPath(pillPath(rect()), accent ? withOpacity(c.accent, 0.12) : c.surfaceAlt);
  drawText(p, QRectF(rect()), label_, kitFont(this, TextStyles::caption), accent ? c.accent : c.textSecondary,
           {.maxLines = 1, .alignment = Qt::AlignCenter, .wrap = false});
}

}  // namespace halvoren
