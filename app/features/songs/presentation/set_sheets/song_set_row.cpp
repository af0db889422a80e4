#include "app/features/songs/presentation/set_sheets/song_set_row.h"

#include "app/features/songs/presentation/set_sheets/song_set_glyphs.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/list/list_row_model.h"
#include "app/core/ui/list/pane_selection_tint.h"
#include "app/l10n/received_text.h"
#include "app/l10n/songs_set_sheets_strings.h"
#include "app/l10n/songs_strings.h"

#include <QtGui/QPainter>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kSetRowSide = 16;
constexpr double kSetRowTileGap = 12;
constexpr double kSetRowVertical = 10;
constexpr double kSetRowSubtitleGap = 1;
constexpr double kSetBadgePadX = 8;
constexpr double kSetBadgePadY = 3;

QFont setRowTitleFont(const QWidget* view) { return kitFont(view, TextStyles::headline); }
QFont setRowSubtitleFont(const QWidget* view) { return kitFont(view, TextStyles::footnote); }
QFont setBadgeFont(const QWidget* view) { return kitFont(view, TextStyle{12, QFont::DemiBold}); }
double setRowLine(const QFont& font) { return std::ceil(QFontMetricsF(font).height()); }

}  // namespace

QString songSetSubtitle(const SongSet& set, const QWidget* context) {
  QStringList parts;
  if (set.serviceDate) parts << QLocale(context->locale()).toString(set.serviceDate->date(), u"d MMM"_s);
  parts << SongsStrings::of(context).songSetsSongsCount(set.itemCount);
  if (set.isShared() && set.authorName && !set.authorName->trimmed().isEmpty())
    parts << receivedRun(*set.authorName);
  return parts.join(u" · "_s);
}

QString SongSetVisibilityBadge::textOf(bool shared, const QWidget* context) {
  const SongsSetSheetsStrings s = SongsSetSheetsStrings::of(context);
  return shared ? s.songSetShared() : s.songSetPersonal();
}

QSizeF SongSetVisibilityBadge::size(bool shared, const QWidget* view) {
  const QFont font = setBadgeFont(view);
  return {std::ceil(textWidth(textOf(shared, view), font)) + 2 * kSetBadgePadX,
          setRowLine(font) + 2 * kSetBadgePadY};
}

void SongSetVisibilityBadge::paint(QPainter& p, const QRectF& box, bool shared, const QWidget* view) {
  const QColor accent = colors(view).accent;
  QColor tint = accent;
  tint.setAlphaF(0.12);
  p.setPen(Qt::NoPen);
  p.setBrush(shared ? tint : kitColors(view).fillTertiary);
  p.drawPath(roundedRect(box, 6));
  drawText(p, box.adjusted(kSetBadgePadX, kSetBadgePadY, -kSetBadgePadX, -kSetBadgePadY),
           textOf(shared, view), setBadgeFont(view), shared ? accent : kitColors(view).labelSecondary,
           {.maxLines = 1, .wrap = false});
}

double SongSetRow::measure(const SongSet&, const QWidget* view) {
  const double h = kSetRowVertical * 2 + setRowLine(setRowTitleFont(view)) + kSetRowSubtitleGap +
                   setRowLine(setRowSubtitleFont(view));
  return std::max(kMinHeight, h);
}

void SongSetRow::paint(QPainter& p, const QRectF& box, const SongSet& set, const Options& options,
                       const QWidget* view) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const HalvorenColors c = colors(view);
  const KitPalette k = kitColors(view);
  paintPaneSelection(p, box, options.selection, view);
  const double indent = kSetRowSide + kTileSize + kSetRowTileGap;
  if (options.divider)
    p.fillRect(QRectF(box.left() + indent, box.top(), box.width() - indent, 0.5), k.separator);
  QColor tint = c.accent;
  tint.setAlphaF(0.12);
  const QRectF tile(box.left() + kSetRowSide, box.center().y() - kTileSize / 2, kTileSize, kTileSize);
  p.setPen(Qt::NoPen);
  p.setBrush(tint);
  p.drawPath(roundedRect(tile, kTileRadius));
  paintIcon(p, tile, SongSetGlyphs::playlist, 20, c.accent, IconStyle::fill);

  const bool shared = set.isShared();
  const QSizeF badge = SongSetVisibilityBadge::size(shared, view);
  const QRectF badgeBox(box.right() - kSetRowSide - badge.width(), box.center().y() - badge.height() / 2,
                        badge.width(), badge.height());
  SongSetVisibilityBadge::paint(p, badgeBox, shared, view);

  const double left = tile.right() + kSetRowTileGap;
  const double width = std::max(0.0, badgeBox.left() - 12 - left);
  const QFont title = setRowTitleFont(view);
  const QFont sub = setRowSubtitleFont(view);
  const double block = setRowLine(title) + kSetRowSubtitleGap + setRowLine(sub);
  double y = box.center().y() - block / 2;
  drawReceivedText(p, QRectF(left, y, width, setRowLine(title)), set.title, title, k.labelPrimary,
                   {.maxLines = 1, .wrap = false});
  y += setRowLine(title) + kSetRowSubtitleGap;
  drawText(p, QRectF(left, y, width, setRowLine(sub)), songSetSubtitle(set, view), sub, k.labelSecondary,
           {.maxLines = 1, .wrap = false});
  p.restore();
}

QString SongSetRow::spokenText(const SongSet& set, const QWidget* view) {
  return ListRowModel::spokenRow({receivedRun(set.title), songSetSubtitle(set, view),
                                  SongSetVisibilityBadge::textOf(set.isShared(), view)});
}

}  // namespace halvoren
