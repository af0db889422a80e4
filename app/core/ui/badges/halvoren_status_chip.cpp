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

QSize HalvorenStatusChip::sizeHint() const { return sizeFor(label_, this).toSize(); }

QSizeF HalvorenStatusChip::sizeFor(const QString& label, const QWidget* view) {
  const QFont font = kitFont(view, TextStyles::caption);
  return QSizeF(std::ceil(textWidth(label, font) + 2 * kPadH),
                std::ceil(QFontMetricsF(font).height() + 2 * kPadV));
}

void HalvorenStatusChip::paint(QPainter& p, const QRectF& box, const QString& label, StatusChipTone tone,
                               const QWidget* view) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const auto c = colors(view);
  const bool accent = tone == StatusChipTone::accent;
  p.fillPath(pillPath(box), accent ? withOpacity(c.accent, 0.12) : c.surfaceAlt);
  drawText(p, box, label, kitFont(view, TextStyles::caption), accent ? c.accent : c.textSecondary,
           {.maxLines = 1, .alignment = Qt::AlignCenter, .wrap = false});
  p.restore();
}

void HalvorenStatusChip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paint(p, QRectF(rect()), label_, tone_, this);
}

}  // namespace halvoren
