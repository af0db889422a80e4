#include "app/features/chat/presentation/tab/chats_tab_entry_row.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace halvoren {

namespace {

constexpr int kEntryRowHeight = 56;
constexpr double kEntryRowInset = 16;
constexpr double kEntryGlyphBox = 28;
constexpr double kEntryPillHeight = 20;

}  // namespace

ChatsTabEntryRow::ChatsTabEntryRow(char32_t glyph, QString label, QWidget* parent)
    : TapTarget(parent), glyph_(glyph), label_(std::move(label)) {
  setMinimumHeight(kEntryRowHeight);
  setCursor(Qt::PointingHandCursor);
}

void ChatsTabEntryRow::setLabel(const QString& label) {
  label_ = label;
  update();
}

void ChatsTabEntryRow::setCount(int count, CountStyle style) {
  count_ = count;
  style_ = style;
  update();
}

QSize ChatsTabEntryRow::sizeHint() const { return {320, kEntryRowHeight}; }

QString ChatsTabEntryRow::accessibleText() const {
  return count_ > 0 ? label_ + QStringLiteral(", ") + QString::number(count_) : label_;
}

void ChatsTabEntryRow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto c = colors(this);
  const auto k = kitColors(this);
  QPainterPath shape;
  shape.addRect(rect());
  paintInk(p, shape);

  const QRectF glyphBox(kEntryRowInset, (height() - kEntryGlyphBox) / 2, kEntryGlyphBox, kEntryGlyphBox);
  p.setFont(iconFont(22));
  p.setPen(c.accent);
  p.drawText(glyphBox, Qt::AlignCenter, QString::fromUcs4(&glyph_, 1));

  double right = width() - kEntryRowInset;
  p.setFont(iconFont(16));
  p.setPen(k.labelTertiary);
  const char32_t chevron = Icons::caretRight;
  p.drawText(QRectF(right - 16, 0, 16, height()), Qt::AlignCenter, QString::fromUcs4(&chevron, 1));
  right -= 16 + 8;

  if (count_ >= 1) {
    const QString number = QString::number(count_);
    if (style_ == CountStyle::pill) {
      const QFont font = kitFont(this, TextStyles::caption2Semibold);
      const double w = std::max(kEntryPillHeight, textWidth(number, font) + 12);
      const QRectF pill(right - w, (height() - kEntryPillHeight) / 2, w, kEntryPillHeight);
      p.fillPath(pillPath(pill), c.accent);
      drawText(p, pill, number, font, c.onAccent, {.alignment = Qt::AlignCenter});
      right -= w + 8;
    } else {
      const QFont font = kitFont(this, TextStyles::callout);
      const double w = textWidth(number, font);
      drawText(p, QRectF(right - w, 0, w, height()), number, font, k.labelSecondary,
               {.alignment = Qt::AlignVCenter | Qt::AlignRight});
      right -= w + 8;
    }
  }
  const double left = glyphBox.right() + 14;
  drawText(p, QRectF(left, 0, std::max(0.0, right - left), height()), label_, kitFont(this, TextStyles::body),
           k.labelPrimary, {.maxLines = 1, .alignment = Qt::AlignVCenter | Qt::AlignLeft, .wrap = false});
}

}  // namespace halvoren
