#include "app/features/forms/presentation/fields/form_glyph.h"

#include "app/core/theme/icons.h"

#include <QtGui/QPainter>

#include <cmath>

namespace halvoren {

FormGlyph::FormGlyph(char32_t glyph, double size, ColorOf color, QWidget* parent)
    : QWidget(parent), glyph_(glyph), size_(size), color_(std::move(color)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFixedSize(sizeHint());
}

QSize FormGlyph::sizeHint() const {
  const int edge = int(std::ceil(size_)) + 4;
  return QSize(edge, edge);
}

void FormGlyph::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintIcon(p, QRectF(rect()), glyph_, size_, color_(this));
}

}  // namespace halvoren
