#include "app/features/forms/presentation/fields/form_link_text.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>

namespace halvoren {

FormLinkText::FormLinkText(QString text, QWidget* parent) : TapTarget(parent), text_(std::move(text)) {
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QFont FormLinkText::linkFont() const {
  QFont font = kitFont(this, TextStyles::footnote);
  font.setUnderline(true);
  return font;
}

QSize FormLinkText::sizeHint() const {
  const QFontMetricsF metrics(linkFont());
  return QSize(int(std::ceil(metrics.horizontalAdvance(text_))) + 4, std::max(28, int(metrics.height()) + 8));
}

void FormLinkText::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (!isEnabled()) p.setOpacity(0.4);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), 6, 6);
  paintInk(p, shape);
  p.setFont(linkFont());
  p.setPen(colors(this).accent);
  p.drawText(QRectF(rect()).adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, text_);
}

}  // namespace halvoren
