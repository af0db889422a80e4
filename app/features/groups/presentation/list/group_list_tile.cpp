#include "app/features/groups/presentation/list/group_list_tile.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/avatar_colors.h"
#include "app/core/ui/avatar/leader_facepile.h"
#include "app/core/ui/avatar/row_pictures.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/list/pane_selection_tint.h"
#include "app/core/utils/initials.h"
#include "app/features/groups/presentation/list/groups_list_glyphs.h"
#include "app/l10n/groups_list_strings.h"
#include "app/l10n/groups_strings.h"
#include "app/l10n/received_text.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>

namespace halvoren {

namespace {

constexpr double kBandGap = 2;
constexpr double kTrailingGap = 6;
constexpr double kTrailingRowGap = 4;
constexpr double kMarkSize = 16;
constexpr double kMarkGap = 4;
constexpr double kPillGap = 6;
constexpr double kMinePadding = 6;
constexpr double kMineHeight = 16;
constexpr double kScheduleHeight = 22;
constexpr double kSchedulePadding = 8;
constexpr double kCounterIconGap = 4;
constexpr double kPinBottom = 8;
constexpr double kPinGap = 6;
constexpr double kDotSize = 10;
constexpr double kDotRing = 1.5;
constexpr double kDotOutside = 2.5;
constexpr double kFacesGap = 6;

struct Fonts {
  QFont name;
  QFont line;
  QFont initials;
  QFont mine;
  QFont schedule;
};

Fonts fontsOf(const QWidget* view) {
  return {kitFont(view, TextStyles::bodyMedium), kitFont(view, TextStyles::callout),
          kitFont(view, TextStyle{15, QFont::DemiBold}), kitFont(view, TextStyles::caption2Semibold),
          kitFont(view, TextStyle{12, QFont::Medium})};
}

double lineHeight(const QFont& font) { return std::ceil(QFontMetricsF(font).height()); }

double leadersLineHeight(const Fonts& fonts) {
  return std::max(double(LeaderFacepile::widthFor(1)), lineHeight(fonts.line));
}

bool hasAddress(const GroupTileData& data) { return data.address && !data.address->isEmpty(); }

double bandsHeight(const GroupTileData& data, const Fonts& fonts) {
  double height = lineHeight(fonts.name);
  if (hasAddress(data)) height += kBandGap + lineHeight(fonts.line);
  if (!data.leaders.isEmpty()) height += kBandGap + leadersLineHeight(fonts);
  return height;
}

// The trailing part: its width (0 when it is empty) and what it shows.
struct Trailing {
  std::optional<QString> schedule;
  std::optional<QString> count;
  double scheduleWidth = 0;
  double countWidth = 0;
  double width = 0;
};

Trailing trailingOf(const GroupTileData& data, const Fonts& fonts, const QWidget* view) {
  Trailing t;
  t.schedule = groupTileScheduleLabel(data, GroupsStrings::of(view));
  if (data.memberCount) t.count = QString::number(*data.memberCount);
  if (t.schedule) t.scheduleWidth = std::ceil(textWidth(*t.schedule, fonts.schedule)) + 2 * kSchedulePadding;
  if (t.count) t.countWidth = kMarkSize + kCounterIconGap + std::ceil(textWidth(*t.count, fonts.line));
  const double pinRoom = data.isPinned && t.count ? kMarkSize + kPinGap : 0.0;
  t.width = std::max({t.scheduleWidth, t.countWidth + pinRoom, data.isPinned ? kMarkSize : 0.0});
  return t;
}

void paintAvatar(QPainter& p, const QRectF& avatar, const GroupTileData& data, const Fonts& fonts,
                 const QWidget* view) {
  const auto k = kitColors(view);
  p.fillPath(roundedRect(avatar, GroupListTile::kAvatarRadius), halvorenAccentColor(view, data.id));
  {
    // The group's avatar: its initials are a picture of its name, which the row says whole.
    const PictureOfAName picture(p);
    drawText(p, avatar, halvorenInitials(data.name), fonts.initials, k.onColor,
             {.maxLines = 1, .alignment = Qt::AlignCenter, .wrap = false});
  }
  if (!data.hasPendingAttendance) return;
  const QRectF dot(avatar.right() + kDotOutside - kDotSize, avatar.top() - kDotOutside, kDotSize, kDotSize);
  QPainterPath ring;
  ring.addEllipse(dot.adjusted(-kDotRing, -kDotRing, kDotRing, kDotRing));
  p.fillPath(ring, colors(view).surface);
  QPainterPath inner;
  inner.addEllipse(dot);
  p.fillPath(inner, k.orange);
}

void paintTitle(QPainter& p, const QRectF& line, const GroupTileData& data, const Fonts& fonts,
                const QWidget* view) {
  const auto k = kitColors(view);
  const auto c = colors(view);
  const GroupsListStrings s = GroupsListStrings::of(view);
  const double mineWidth =
      data.isMine ? std::ceil(textWidth(s.groupsListMine(), fonts.mine)) + 2 * kMinePadding : 0;
  const double marks =
      (data.isCrossChurch ? kMarkGap + kMarkSize : 0) + (data.isMine ? kPillGap + mineWidth : 0);
  const double nameRoom = std::max(0.0, line.width() - marks);
  const QFontMetricsF metrics(fonts.name);
  const QString name = elidedReceivedRun(data.name, fonts.name, nameRoom);
  drawText(p, QRectF(line.left(), line.top(), nameRoom, line.height()), name, fonts.name, k.labelPrimary,
           {.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignVCenter, .wrap = false});
  double x = line.left() + std::min(nameRoom, metrics.horizontalAdvance(name));
  if (data.isCrossChurch) {
    x += kMarkGap;
    paintIcon(p, QRectF(x, line.center().y() - kMarkSize / 2, kMarkSize, kMarkSize),
              GroupsListGlyphs::crossChurch, kMarkSize, k.labelSecondary, IconStyle::fill);
    x += kMarkSize;
  }
  if (data.isMine) {
    x += kPillGap;
    const QRectF pill(x, line.center().y() - kMineHeight / 2, mineWidth, kMineHeight);
    p.fillPath(pillPath(pill), c.accent);
    drawText(p, pill, s.groupsListMine(), fonts.mine, c.onAccent,
             {.maxLines = 1, .alignment = Qt::AlignCenter, .wrap = false});
  }
}

void paintTrailing(QPainter& p, const QRectF& column, const QRectF& row, const Trailing& t,
                   const GroupTileData& data, const Fonts& fonts, const QWidget* view) {
  const auto k = kitColors(view);
  const auto c = colors(view);
  const double countHeight = lineHeight(fonts.line);
  const double height = (t.schedule ? kScheduleHeight : 0) + (t.count ? countHeight : 0) +
                        (t.schedule && t.count ? kTrailingRowGap : 0);
  double y = column.top() + (column.height() - height) / 2;
  if (t.schedule) {
    const QRectF pill(column.right() - t.scheduleWidth, y, t.scheduleWidth, kScheduleHeight);
    p.fillPath(pillPath(pill), withOpacity(c.accent, 0.12));
    drawText(p, pill, *t.schedule, fonts.schedule, c.accent,
             {.maxLines = 1, .alignment = Qt::AlignCenter, .wrap = false});
    y += kScheduleHeight + kTrailingRowGap;
  }
  const double countTop = y;
  if (t.count) {
    const double left = column.right() - t.countWidth;
    paintIcon(p, QRectF(left, y + (countHeight - kMarkSize) / 2, kMarkSize, kMarkSize),
              GroupsListGlyphs::members, kMarkSize, k.labelSecondary, IconStyle::fill);
    drawText(p,
             QRectF(left + kMarkSize + kCounterIconGap, y, t.countWidth - kMarkSize - kCounterIconGap,
                    countHeight),
             *t.count, fonts.line, k.labelSecondary,
             {.maxLines = 1, .alignment = Qt::AlignRight | Qt::AlignVCenter, .wrap = false});
  }
  if (data.isPinned) {
    // Beside the count when there is one, so that the two never overlap in a short row.
    const QRectF pin = t.count ? QRectF(column.right() - t.countWidth - kPinGap - kMarkSize,
                                        countTop + (countHeight - kMarkSize) / 2, kMarkSize, kMarkSize)
                               : QRectF(column.right() - kMarkSize, row.bottom() - kPinBottom - kMarkSize,
                                        kMarkSize, kMarkSize);
    paintIcon(p, pin, GroupsListGlyphs::pin, kMarkSize, k.labelSecondary, IconStyle::regular,
              GroupsListStrings::of(view).groupsListPinned());
  }
}

}  // namespace

QRectF GroupListTile::avatarBox(const QRectF& box) {
  return QRectF(box.left() + kLeadingPad, box.top() + (box.height() - kAvatarSize) / 2, kAvatarSize,
                kAvatarSize);
}

QString GroupListTile::spokenLabel(const GroupTileData& data, const QWidget* view) {
  const GroupsListStrings s = GroupsListStrings::of(view);
  const GroupsStrings g = GroupsStrings::of(view);
  QStringList parts{receivedRun(data.name)};
  if (data.isMine) parts.append(s.groupsListMine());
  if (data.isCrossChurch) parts.append(s.groupsListCrossChurch());
  if (hasAddress(data)) parts.append(receivedRun(*data.address));
  if (!data.leaders.isEmpty()) parts.append(facepileNamesLine(data.leaders));
  if (const std::optional<QString> schedule = groupTileScheduleLabel(data, g)) parts.append(*schedule);
  if (data.memberCount) parts.append(g.groupsMembersCount(int(*data.memberCount)));
  if (data.isPinned) parts.append(s.groupsListPinned());
  if (data.hasPendingAttendance) parts.append(s.groupsListPendingMeeting());
  return parts.join(QStringLiteral(", "));
}

double GroupListTile::measure(const GroupTileData& data, double, const QWidget* view) {
  return std::max(kMinHeight, std::ceil(bandsHeight(data, fontsOf(view)) + 2 * kVerticalPad));
}

void GroupListTile::paint(QPainter& p, const QRectF& box, const GroupTileData& data,
                          const GroupListTileOptions& options, const RowPictures& pictures,
                          const QWidget* view) {
  const auto k = kitColors(view);
  const Fonts fonts = fontsOf(view);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  paintPaneSelection(p, box, options.selection, view);
  const QRectF avatar = avatarBox(box);
  paintAvatar(p, avatar, data, fonts, view);

  const double left = avatar.right() + kAvatarGap;
  const double right = box.right() - kTrailingPad;
  if (options.showDivider) p.fillRect(QRectF(left, box.top(), right - left, 1), k.separator);
  const Trailing trailing = trailingOf(data, fonts, view);
  const double bandsRight = trailing.width > 0 ? right - trailing.width - kTrailingGap : right;
  if (bandsRight > left) {
    const double width = bandsRight - left;
    double y = box.top() + (box.height() - bandsHeight(data, fonts)) / 2;
    paintTitle(p, QRectF(left, y, width, lineHeight(fonts.name)), data, fonts, view);
    y += lineHeight(fonts.name);
    if (hasAddress(data)) {
      y += kBandGap;
      drawText(p, QRectF(left, y, width, lineHeight(fonts.line)), receivedRun(*data.address), fonts.line,
               k.labelTertiary,
               {.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignVCenter, .wrap = false});
      y += lineHeight(fonts.line);
    }
    if (!data.leaders.isEmpty()) {
      y += kBandGap;
      const double lineH = leadersLineHeight(fonts);
      const QList<FacepileMember> shown = data.leaders.mid(0, 2);
      const double facesWidth = LeaderFacepile::widthFor(int(shown.size()));
      LeaderFacepile::paint(p, QPointF(left, y + (lineH - LeaderFacepile::widthFor(1)) / 2), shown, pictures,
                            colors(view).surface, view);
      const double textLeft = left + facesWidth + kFacesGap;
      if (bandsRight > textLeft) {
        drawText(p, QRectF(textLeft, y, bandsRight - textLeft, lineH), facepileNamesLine(data.leaders),
                 fonts.line, k.labelSecondary,
                 {.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignVCenter, .wrap = false});
      }
    }
  }
  if (trailing.width > 0) {
    paintTrailing(p, QRectF(right - trailing.width, box.top(), trailing.width, box.height()), box, trailing,
                  data, fonts, view);
  }
  p.restore();
}

}  // namespace halvoren
