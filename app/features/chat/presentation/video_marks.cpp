#include "app/features/chat/presentation/video_marks.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/text_styles.h"
#include "app/core/ui/common/kit_painting.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace halvoren {

QString videoDurationText(qint64 ms) {
  const qint64 seconds = ms / 1000;
  return QString::number(seconds / 60) + u':' + QString::number(seconds % 60).rightJustified(2, u'0');
}

void paintVideoPlayGlyph(QPainter& p, QPointF center, double diameter) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const double r = diameter / 2;
  const double k = diameter / 44;  // the triangle is drawn for a 44 px circle
  p.setPen(Qt::NoPen);
  p.setBrush(withOpacity(Qt::black, 0.45));
  p.drawEllipse(center, r, r);
  QPainterPath play;
  play.moveTo(center + QPointF(-6, -10) * k);
  play.lineTo(center + QPointF(11, 0) * k);
  play.lineTo(center + QPointF(-6, 10) * k);
  play.closeSubpath();
  p.setBrush(Qt::white);
  p.drawPath(play);
  p.restore();
}

void paintVideoDurationChip(QPainter& p, QPointF topLeft, qint64 durationMs, const QWidget* view) {
  if (durationMs < 1) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const QString text = videoDurationText(durationMs);
  const QFont font = kitFont(view, TextStyles::caption2Semibold);
  const QRectF pill(topLeft, QSizeF(textWidth(text, font) + 12, 18));
  p.fillPath(pillPath(pill), withOpacity(Qt::black, 0.45));
  drawText(p, pill, text, font, Qt::white, {.maxLines = 1, .alignment = Qt::AlignCenter, .wrap = false});
  p.restore();
}

}  // namespace halvoren
