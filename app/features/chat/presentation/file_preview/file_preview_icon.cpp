#include "app/features/chat/presentation/file_preview/file_preview_icon.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace halvoren {

FilePreviewIcon::FilePreviewIcon(std::optional<FilePreviewKind> kind, QWidget* parent)
    : QWidget(parent), kind_(kind) {
  setFixedSize(kSize, kSize);
}

char32_t FilePreviewIcon::glyph() const {
  if (!kind_) return FilePreviewGlyphs::error;
  switch (*kind_) {
    case FilePreviewKind::image:
      return FilePreviewGlyphs::image;
    case FilePreviewKind::pdf:
      return FilePreviewGlyphs::pdf;
    case FilePreviewKind::text:
      return FilePreviewGlyphs::text;
    case FilePreviewKind::audio:
      return FilePreviewGlyphs::audio;
    case FilePreviewKind::video:
      return FilePreviewGlyphs::video;
    case FilePreviewKind::other:
      break;
  }
  return FilePreviewGlyphs::file;
}

void FilePreviewIcon::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor tone = kind_ ? colors(this).accent : colors(this).error;
  QPainterPath plate;
  plate.addRoundedRect(QRectF(rect()), 18, 18);
  p.fillPath(plate, withOpacity(tone, 0.12));
  p.setFont(iconFont(36));
  p.setPen(tone);
  const char32_t g = glyph();
  p.drawText(rect(), Qt::AlignCenter, QString::fromUcs4(&g, 1));
}

}  // namespace halvoren
