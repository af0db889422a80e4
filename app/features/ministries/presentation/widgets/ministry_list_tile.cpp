#include "app/features/ministries/presentation/widgets/ministry_list_tile.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/features/ministries/domain/ministry.h"
#include "app/features/ministries/presentation/widgets/ministries_glyphs.h"
#include "app/features/ministries/presentation/widgets/ministry_tile_frame.h"
#include "app/l10n/ministries_strings.h"
#include "app/l10n/ministries_widgets_strings.h"
#include "app/l10n/received_text.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace halvoren {

using namespace Qt::StringLiterals;
namespace frame = ministry_tile_frame;

namespace {

constexpr double kTrailingGap = 6;
constexpr double kTrailingInset = 8;
constexpr double kMarkSize = 16;
constexpr double kMarkGap = 4;

double bandsHeight(const MinistryTileText& text, const MinistryTileFonts& fonts) {
  double height = frame::lineHeight(fonts.name);
  if (text.detail) height += frame::kBandGap + frame::lineHeight(fonts.line);
  if (text.leadersLine) height += frame::kBandGap + frame::leadersLineHeight(fonts);
  return height;
}

double trailingWidth(const Ministry& ministry, const MinistryTileFonts& fonts) {
  const double counter =
      kMarkSize + kMarkGap + std::ceil(textWidth(QString::number(ministry.memberCount), fonts.line));
  return std::max(counter, kMarkSize);
}

void paintTitle(QPainter& p, const QRectF& line, const Ministry& ministry, const MinistryTileFonts& fonts,
                const QWidget* view) {
  const auto k = kitColors(view);
  const double mark = ministry.isCrossChurch ? kMarkGap + kMarkSize : 0;
  const double room = std::max(0.0, line.width() - mark);
  const QFontMetricsF metrics(fonts.name);
  const QString name = elidedReceivedRun(ministry.name, fonts.name, room);
  drawText(p, QRectF(line.left(), line.top(), room, line.height()), name, fonts.name, k.labelPrimary,
           {.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignVCenter, .wrap = false});
  if (!ministry.isCrossChurch) return;
  const double x = line.left() + std::min(room, metrics.horizontalAdvance(name)) + kMarkGap;
  paintIcon(p, QRectF(x, line.center().y() - kMarkSize / 2, kMarkSize, kMarkSize),
            MinistriesGlyphs::crossChurch, kMarkSize, k.labelSecondary, IconStyle::fill);
}

void paintTrailing(QPainter& p, const QRectF& column, const Ministry& ministry,
                   const MinistryTileFonts& fonts, const QWidget* view) {
  const auto k = kitColors(view);
  const double countHeight = frame::lineHeight(fonts.line);
  const QString count = QString::number(ministry.memberCount);
  const double countWidth = std::ceil(textWidth(count, fonts.line));
  const double top = column.top() + kTrailingInset;
  drawText(p, QRectF(column.right() - countWidth, top, countWidth + 1, countHeight), count, fonts.line,
           k.labelSecondary, {.maxLines = 1, .alignment = Qt::AlignRight | Qt::AlignVCenter, .wrap = false});
  paintIcon(p,
            QRectF(column.right() - countWidth - kMarkGap - kMarkSize, top + (countHeight - kMarkSize) / 2,
                   kMarkSize, kMarkSize),
            MinistriesGlyphs::members, kMarkSize, k.labelSecondary, IconStyle::fill);
  if (ministry.isPinned) {
    paintIcon(p,
              QRectF(column.right() - kMarkSize, column.bottom() - kTrailingInset - kMarkSize, kMarkSize,
                     kMarkSize),
              MinistriesGlyphs::pin, kMarkSize, k.labelSecondary, IconStyle::regular,
              MinistriesWidgetsStrings::of(view).ministriesWidgetsPinned());
  }
}

}  // namespace

QList<FacepileMember> MinistryListTile::leadersOf(const Ministry& ministry) {
  QList<FacepileMember> leaders;
  for (const MinistryLeaderProfile& leader : ministry.leaders) {
    const QString name = leader.displayName();
    if (name.isEmpty()) continue;
    leaders.append({.userId = leader.userId, .name = name, .avatarUrl = leader.avatarUrl});
  }
  return leaders;
}

MinistryTileText MinistryListTile::textOf(const Ministry& ministry, int depth) {
  MinistryTileText text;
  const QList<FacepileMember> leaders = leadersOf(ministry);
  if (depth <= 0) {
    if (ministry.description && !ministry.description->isEmpty()) {
      text.detail = receivedRun(*ministry.description);
      text.detailIsDescription = true;
    }
    if (!leaders.isEmpty()) {
      text.faces = leaders.mid(0, 2);
      text.leadersLine = facepileNamesLine(leaders);
    }
  } else if (!leaders.isEmpty()) {
    text.detail = facepileNamesLine(leaders);
  }
  return text;
}

QString MinistryListTile::spokenLabel(const Ministry& ministry, int depth, const QWidget* view) {
  const MinistriesWidgetsStrings s = MinistriesWidgetsStrings::of(view);
  QStringList parts{receivedRun(ministry.name)};
  if (ministry.isCrossChurch) parts.append(s.ministriesWidgetsCrossChurch());
  const MinistryTileText text = textOf(ministry, depth);
  if (text.detail && !text.detail->isEmpty()) parts.append(*text.detail);
  if (text.leadersLine) parts.append(*text.leadersLine);
  parts.append(MinistriesStrings::of(view).ministriesMembersCount(int(ministry.memberCount)));
  if (ministry.isPinned) parts.append(s.ministriesWidgetsPinned());
  return parts.join(u", "_s);
}

QRectF MinistryListTile::avatarBox(const QRectF& box, int depth) {
  return QRectF(box.left() + std::max(0, depth) * kIndentStep + kLeadingPad,
                box.top() + (box.height() - kAvatarSize) / 2, kAvatarSize, kAvatarSize);
}

double MinistryListTile::measure(const Ministry& ministry, int depth, const QWidget* view) {
  const MinistryTileFonts fonts = MinistryTileFonts::of(view);
  const double bands = bandsHeight(textOf(ministry, depth), fonts);
  return std::max(kMinHeight, std::ceil(1 + bands + 2 * 10));
}

void MinistryListTile::paint(QPainter& p, const QRectF& box, const Ministry& ministry,
                             const MinistryListTileOptions& options, const RowPictures& pictures,
                             const QWidget* view) {
  const auto k = kitColors(view);
  const MinistryTileFonts fonts = MinistryTileFonts::of(view);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF tile = box.adjusted(std::max(0, options.depth) * kIndentStep, 0, 0, 0);
  const QRectF column = frame::paintFrame(p, tile, box, ministry.id, ministry.name, options.showDivider,
                                          options.selection, kTrailingPad, fonts, view);
  const double trailing = trailingWidth(ministry, fonts);
  const double bandsRight = column.right() - trailing - kTrailingGap;
  const MinistryTileText text = textOf(ministry, options.depth);
  if (bandsRight > column.left()) {
    const double width = bandsRight - column.left();
    double y = column.top() + (column.height() - bandsHeight(text, fonts)) / 2;
    paintTitle(p, QRectF(column.left(), y, width, frame::lineHeight(fonts.name)), ministry, fonts, view);
    y += frame::lineHeight(fonts.name);
    if (text.detail) {
      y += frame::kBandGap;
      frame::paintLine(p, QRectF(column.left(), y, width, frame::lineHeight(fonts.line)), *text.detail,
                       fonts.line, text.detailIsDescription ? k.labelTertiary : k.labelSecondary);
      y += frame::lineHeight(fonts.line);
    }
    if (text.leadersLine) {
      y += frame::kBandGap;
      frame::paintLeadersLine(p, QRectF(column.left(), y, width, frame::leadersLineHeight(fonts)), text.faces,
                              *text.leadersLine, fonts, pictures, view);
    }
  }
  paintTrailing(p, QRectF(column.right() - trailing, column.top(), trailing, column.height()), ministry,
                fonts, view);
  p.restore();
}

}  // namespace halvoren
