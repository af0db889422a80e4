// The frame both ministry rows share: avatar square, hairline, fonts and the leaders line with its faces.
// Internal to the ministry tiles. UI thread only.
#pragma once

#include "app/core/ui/avatar/leader_facepile.h"

#include <QtCore/QRectF>
#include <QtGui/QFont>

class QPainter;
class QWidget;

namespace halvoren {

class RowPictures;

struct MinistryTileFonts {
  QFont name;
  QFont line;
  QFont initials;
  static MinistryTileFonts of(const QWidget* view);
};

namespace ministry_tile_frame {

inline constexpr double kBandGap = 2;
inline constexpr double kFacesGap = 6;

double lineHeight(const QFont& font);
double leadersLineHeight(const MinistryTileFonts& fonts);
// Paints the selection tint, the avatar (initials of `name` on the colour of `seed`) and the hairline;
// returns the text column's box (below the 1 px line).
QRectF paintFrame(QPainter& p, const QRectF& tile, const QRectF& row, qint64 seed, const QString& name,
                  bool showDivider, double selection, double trailingPad, const MinistryTileFonts& fonts,
                  const QWidget* view);
void paintLeadersLine(QPainter& p, const QRectF& line, const QList<FacepileMember>& faces,
                      const QString& text, const MinistryTileFonts& fonts, const RowPictures& pictures,
                      const QWidget* view);
void paintLine(QPainter& p, const QRectF& line, const QString& text, const QFont& font, const QColor& color);

}  // namespace ministry_tile_frame
}  // namespace halvoren
