#include "app/features/ministries/presentation/widgets/ministry_tile_frame.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/avatar_colors.h"
#include "app/core/ui/avatar/row_pictures.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/list/pane_selection_tint.h"
#include "app/core/utils/initials.h"
#include "app/features/ministries/presentation/widgets/ministry_list_tile.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>

namespace halvoren {

MinistryTileFonts MinistryTileFonts::of(const QWidget* view) {
  return {kitFont(view, TextStyles::bodyMedium), kitFont(view, TextStyles::callout),
          kitFont(view, TextStyle{15, QFont::DemiBold})};
}

namespace ministry_tile_frame {

double lineHeight(const QFont& font) { return std::ceil(QFontMetricsF(font).height()); }

double leadersLineHeight(const MinistryTileFonts& fonts) {
  return std::max(double(LeaderFacepile::widthFor(1)), lineHeight(fonts.line));
}

QRectF paintFrame(QPainter& p, const QRectF& tile, const QRectF& row, qint64 seed, const QString& name,
                  bool showDivider, double selection, double trailingPad, const MinistryTileFonts& fonts,
                  const QWidget* view) {
  const auto k = kitColors(view);
  paintPaneSelection(p, row, selection, view);
  const QRectF avatar(tile.left() + MinistryListTile::kLeadingPad,
                      tile.top() + (tile.height() - MinistryListTile::kAvatarSize) / 2,
                      MinistryListTile::kAvatarSize, MinistryListTile::kAvatarSize);
  p.fillPath(roundedRect(avatar, MinistryListTile::kAvatarRadius), halvorenAccentColor(view, seed));
  {
    // The ministry's avatar: its initials are a picture of its name, which the row says whole.
    const PictureOfAName picture(p);
    drawText(p, avatar, halvorenInitials(name), fonts.initials, colors(view).onAccent,
             {.maxLines = 1, .alignment = Qt::AlignCenter, .wrap = false});
  }
  const double left = avatar.right() + MinistryListTile::kAvatarGap;
  const double right = tile.right() - trailingPad;
  if (showDivider && right > left) p.fillRect(QRectF(left, tile.top(), right - left, 1), k.separator);
  return QRectF(left, tile.top() + 1, std::max(0.0, right - left), std::max(0.0, tile.height() - 1));
}

void paintLine(QPainter& p, const QRectF& line, const QString& text, const QFont& font, const QColor& color) {
  if (line.width() <= 0) return;
  const QString shown = QFontMetricsF(font).elidedText(text, Qt::ElideRight, line.width());
  drawText(p, line, shown, font, color,
           {.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignVCenter, .wrap = false});
}

void paintLeadersLine(QPainter& p, const QRectF& line, const QList<FacepileMember>& faces,
                      const QString& text, const MinistryTileFonts& fonts, const RowPictures& pictures,
                      const QWidget* view) {
  const double faceBox = LeaderFacepile::kAvatarSize + 2 * LeaderFacepile::kRing;
  LeaderFacepile::paint(p, QPointF(line.left(), line.top() + (line.height() - faceBox) / 2), faces, pictures,
                        colors(view).surface, view);
  const double textLeft = line.left() + LeaderFacepile::widthFor(int(faces.size())) + kFacesGap;
  paintLine(p, QRectF(textLeft, line.top(), line.right() - textLeft, line.height()), text, fonts.line,
            kitColors(view).labelSecondary);
}

}  // namespace ministry_tile_frame
}  // namespace halvoren
