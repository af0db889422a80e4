#include "app/features/storage/presentation/storage_overview_glyph.h"

#include <QtGui/QPainter>

namespace halvoren {

char32_t storageKindGlyph(const QString& kindGroup) {
  if (kindGroup == u"IMAGE") return StorageGlyphs::image;
  if (kindGroup == u"VIDEO") return StorageGlyphs::video;
  if (kindGroup == u"VOICE") return StorageGlyphs::microphone;
  if (kindGroup == u"FILE") return StorageGlyphs::fileText;
  return StorageGlyphs::file;
}

StorageGlyph::StorageGlyph(char32_t glyph, int size, ColorOf color, QWidget* parent, IconStyle style)
    : QWidget(parent), glyph_(glyph), size_(size), color_(std::move(color)), style_(style) {
  setFixedSize(size, size);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StorageGlyph::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintIcon(painter, QRectF(rect()), glyph_, size_, color_(this), style_);
}

}  // namespace halvoren
