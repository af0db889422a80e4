#include "app/features/calendar/presentation/detail/event_detail_pieces.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"

#include <QtGui/QPainter>

namespace halvoren::event_detail {

KitLabel* label(const QString& text, TextStyle style, KitLabel::ColorOf color, int maxLines) {
  auto* l = new KitLabel(text, style, std::move(color));
  l->setMaxLines(maxLines);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return l;
}

KitLabel::ColorOf primaryText() {
  return [](const QWidget* w) { return kitColors(w).labelPrimary; };
}

KitLabel::ColorOf secondaryText() {
  return [](const QWidget* w) { return kitColors(w).labelSecondary; };
}

GlyphView::GlyphView(char32_t glyph, int size, KitLabel::ColorOf color)
    : glyph_(glyph), size_(size), color_(std::move(color)) {
  setFixedSize(size_ + 4, size_ + 4);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize GlyphView::sizeHint() const { return size(); }

void GlyphView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintIcon(p, QRectF(rect()), glyph_, size_, color_(this));
}

}  // namespace halvoren::event_detail
