#include "app/features/storage/presentation/storage_file_row.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/kit_palette.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/media/picture_painting.h"

#include <QtGui/QPainter>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr char32_t kStorageRowImageGlyph = 0xE2CA;     // image
constexpr char32_t kStorageRowVideoGlyph = 0xE4DA;     // video-camera
constexpr char32_t kStorageRowVoiceGlyph = 0xE326;     // microphone
constexpr char32_t kStorageRowDocumentGlyph = 0xE23A;  // file-text
constexpr char32_t kStorageRowGenericGlyph = 0xE230;   // file
constexpr char32_t kStorageRowPlayGlyph = 0xE3D0;      // play
constexpr double kStorageRowDivider = 1;

char32_t storageRowGlyph(const QString& kindGroup) {
  if (kindGroup == u"IMAGE"_s) return kStorageRowImageGlyph;
  if (kindGroup == u"VIDEO"_s) return kStorageRowVideoGlyph;
  if (kindGroup == u"VOICE"_s) return kStorageRowVoiceGlyph;
  if (kindGroup == u"FILE"_s) return kStorageRowDocumentGlyph;
  return kStorageRowGenericGlyph;
}

QPainterPath storageRowShape(const QRectF& box, bool first, bool last) {
  const double r = StorageFileRow::kRadius;
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  path.addRoundedRect(box, first || last ? r : 0, first || last ? r : 0);
  // Square off the corners that the neighbouring rows continue.
  if (!first) path.addRect(QRectF(box.left(), box.top(), box.width(), std::min(r, box.height() / 2)));
  if (!last)
    path.addRect(QRectF(box.left(), box.bottom() - std::min(r, box.height() / 2), box.width(),
                        std::min(r, box.height() / 2)));
  return path.simplified();
}

}  // namespace

QRectF StorageFileRow::thumbBox(const QRectF& box) {
  return QRectF(box.left() + kLeadingPad, box.top() + (box.height() - kThumbSize) / 2, kThumbSize,
                kThumbSize);
}

QRectF StorageFileRow::selectBox(const QRectF& box) {
  return QRectF(box.right() - 8 - kSelectTarget, box.top() + (box.height() - kSelectTarget) / 2,
                kSelectTarget, kSelectTarget);
}

void StorageFileRow::paint(QPainter& p, const QRectF& box, const StorageFileRowFace& face,
                           const StorageFileThumb& thumb, const QWidget* view) {
  const HalvorenColors c = colors(view);
  const KitPalette k = kitColors(view);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.fillPath(storageRowShape(box, face.first, face.last), c.surface);

  // Leading: the thumbnail, or the kind's icon.
  const QRectF tb = thumbBox(box);
  const QPainterPath thumbShape = roundedRect(tb, kThumbRadius);
  const bool showsPicture = face.hasThumbnail && thumb.kind != StorageFileThumb::Kind::failed;
  if (showsPicture) {
    p.fillPath(thumbShape, k.fillSecondary);
    paintPicture(p, PictureFrame{.box = tb, .clip = thumbShape},
                 thumb.kind == StorageFileThumb::Kind::ready ? &thumb.image : nullptr, PictureState::loading);
    if (face.kindGroup == u"VIDEO"_s) paintIcon(p, tb, kStorageRowPlayGlyph, 18, Qt::white, IconStyle::fill);
  } else {
    p.fillPath(thumbShape, k.fillTertiary);
    paintIcon(p, tb, storageRowGlyph(face.kindGroup), 22, c.accent);
  }

  // Texts between the thumbnail and the selection target.
  const QRectF sel = selectBox(box);
  const double textLeft = box.left() + kTextLeft;
  const double textWidth = std::max(0.0, sel.left() - 4 - textLeft);
  const QFont titleFont = kitFont(view, TextStyles::body);
  const QFont subFont = kitFont(view, TextStyles::footnote);
  const QFontMetricsF tm(titleFont);
  const QFontMetricsF sm(subFont);
  const double textHeight = tm.height() + 2 + sm.height();
  const double top = box.top() + (box.height() - textHeight) / 2;
  p.setFont(titleFont);
  p.setPen(c.textPrimary);
  p.drawText(QRectF(textLeft, top, textWidth, tm.height()), Qt::AlignLeft | Qt::AlignVCenter,
             tm.elidedText(face.title, Qt::ElideRight, textWidth));
  p.setFont(subFont);
  p.setPen(k.labelSecondary);
  p.drawText(QRectF(textLeft, top + tm.height() + 2, textWidth, sm.height()),
             Qt::AlignLeft | Qt::AlignVCenter, sm.elidedText(face.subtitle, Qt::ElideRight, textWidth));

  // Trailing: the selection indicator.
  const QRectF circle(sel.center().x() - kIndicator / 2, sel.center().y() - kIndicator / 2, kIndicator,
                      kIndicator);
  if (face.selected) {
    p.setPen(Qt::NoPen);
    p.setBrush(c.accent);
    p.drawEllipse(circle);
    paintIcon(p, circle, Icons::check, 15, c.onAccent, IconStyle::bold);
  } else {
    p.setPen(QPen(k.labelTertiary, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(circle.adjusted(0.75, 0.75, -0.75, -0.75));
  }

  if (!face.last) {
    p.fillRect(
        QRectF(textLeft, box.bottom() - kStorageRowDivider, box.right() - textLeft, kStorageRowDivider),
        k.separatorOpaque);
  }
  p.restore();
}

QString StorageKindLabels::of(const QString& kindGroup) const {
  if (kindGroup == u"IMAGE"_s) return photos;
  if (kindGroup == u"VIDEO"_s) return video;
  if (kindGroup == u"VOICE"_s) return voice;
  if (kindGroup == u"FILE"_s) return files;
  return all;
}

}  // namespace halvoren
