#include "app/features/church/presentation/visit/visit_pill_wrap.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace halvoren {

namespace {

constexpr double kPadH = 10;
constexpr double kPadV = 4;

}  // namespace

VisitPillWrap::VisitPillWrap(QStringList texts, Look look, int spacing, QWidget* parent)
    : QWidget(parent), texts_(std::move(texts)), look_(look), spacing_(spacing) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  QSizePolicy policy = sizePolicy();
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

QFont VisitPillWrap::pillFont() const {
  return kitFont(this, look_ == Look::plain ? TextStyles::footnote : TextStyles::footnoteMedium);
}

QList<QRectF> VisitPillWrap::pillRects(int width) const {
  const QFontMetricsF metrics(pillFont());
  const double height = std::ceil(metrics.height()) + 2 * kPadV;
  QList<QRectF> rects;
  double x = 0;
  double y = 0;
  for (const QString& text : texts_) {
    const double natural = std::ceil(metrics.horizontalAdvance(text)) + 2 * kPadH;
    const double w = std::min(natural, double(std::max(width, 1)));
    if (x > 0 && x + w > width) {
      x = 0;
      y += height + spacing_;
    }
    rects.append(QRectF(x, y, w, height));
    x += w + spacing_;
  }
  return rects;
}

int VisitPillWrap::heightForWidth(int width) const {
  const QList<QRectF> rects = pillRects(width);
  return rects.isEmpty() ? 0 : int(std::ceil(rects.last().bottom()));
}

QSize VisitPillWrap::sizeHint() const {
  const QFontMetricsF metrics(pillFont());
  double width = 0;
  for (const QString& text : texts_)
    width += std::ceil(metrics.horizontalAdvance(text)) + 2 * kPadH + spacing_;
  const int w = int(std::min(width, 343.0));
  return QSize(w, heightForWidth(w));
}

QSize VisitPillWrap::minimumSizeHint() const { return QSize(0, heightForWidth(std::max(width(), 1))); }

void VisitPillWrap::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QFont font = pillFont();
  const HalvorenColors c = colors(this);
  const KitPalette k = kitColors(this);
  QColor fill;
  QColor text;
  switch (look_) {
    case Look::plain:
      fill = c.surface;
      text = k.labelPrimary;
      break;
    case Look::accent:
      fill = withOpacity(c.accent, 0.12);
      text = c.accent;
      break;
    case Look::tinted:
      fill = k.fillTertiary;
      text = k.labelSecondary;
      break;
  }
  const QList<QRectF> rects = pillRects(width());
  for (qsizetype i = 0; i < rects.size(); ++i) {
    const QRectF& r = rects[i];
    p.fillPath(pillPath(r), fill);
    drawText(p, r.adjusted(kPadH, kPadV, -kPadH, -kPadV), texts_[i], font, text,
             {.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignVCenter, .wrap = false});
  }
}

}  // namespace halvoren
