#include "app/core/ui/list/contact_row.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace halvoren {

namespace {

constexpr double kMarkSize = 14;
constexpr double kOnlineDot = 12;
constexpr double kLineGap = 2;
constexpr char32_t kStarGlyph = 0xE46A;

}  // namespace

QRectF ContactRow::avatarBox(const QRectF& box) {
  return QRectF(box.left() + kLeadingPad, box.top() + (box.height() - kAvatarSize) / 2, kAvatarSize,
                kAvatarSize);
}

void ContactRow::paintSeparator(QPainter& p, const QRectF& box, const QWidget* view) {
  p.fillRect(QRectF(box.left() + kTextLeft, box.top(), box.width() - kTextLeft - kTrailingPad, 0.5),
             kitColors(view).separator);
}

void ContactRow::paint(QPainter& p, const QRectF& box, const ContactRowFace& face,
                       const ContactRowOptions& options, const RowPictures& pictures, const QWidget* view) {
  const auto k = kitColors(view);
  if (options.separator) paintSeparator(p, box, view);

  const QRectF avatar = avatarBox(box);
  QPainterPath circle;
  circle.addEllipse(avatar);
  pictures.paintAvatar(p, circle, avatar, {face.initials, face.seed, face.avatarUrl}, view);
  if (face.online) {
    const QRectF dot(avatar.right() - kOnlineDot + 1, avatar.bottom() - kOnlineDot + 1, kOnlineDot,
                     kOnlineDot);
    QPainterPath ring;
    ring.addEllipse(dot);
    p.fillPath(ring, k.bgPrimary);
    QPainterPath inner;
    inner.addEllipse(dot.adjusted(2, 2, -2, -2));
    p.fillPath(inner, k.green);
  }

  const double left = avatar.right() + kAvatarGap;
  const double right = box.right() - kTrailingPad - options.trailingWidth;
  if (right <= left) return;
  const QFont nameFont = kitFont(view, TextStyles::bodyMedium);
  const QFont detailFont = kitFont(view, TextStyles::footnote);
  const QFontMetricsF nameMetrics(nameFont);
  const QFontMetricsF detailMetrics(detailFont);
  const double height = nameMetrics.height() + (face.detail ? kLineGap + detailMetrics.height() : 0);
  const double top = box.top() + (box.height() - height) / 2;
  const double markRoom = face.favourite ? kMarkSize + 6 : 0;
  // A person's name, as they wrote it: its controls neither turn it nor the mark after it.
  const QString name = elidedReceivedRun(face.name, nameFont, right - left - markRoom);
  drawText(p, QRectF(left, top, right - left - markRoom, nameMetrics.height()), name, nameFont,
           k.labelPrimary, {.maxLines = 1, .wrap = false});
  if (face.favourite) {
    const double x = left + nameMetrics.horizontalAdvance(name) + 6;
    paintIcon(p, QRectF(x, top + (nameMetrics.height() - kMarkSize) / 2, kMarkSize, kMarkSize), kStarGlyph,
              kMarkSize, k.yellow, IconStyle::fill, *face.favourite);
  }
  if (face.detail) {
    drawText(p, QRectF(left, top + nameMetrics.height() + kLineGap, right - left, detailMetrics.height()),
             *face.detail, detailFont, k.labelSecondary, {.maxLines = 1, .wrap = false});
  }
}

}  // namespace halvoren
