#include "app/features/ministries/presentation/widgets/ministry_directory_list_tile.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/utils/person_names.h"
#include "app/features/ministries/presentation/widgets/ministry_tile_frame.h"
#include "app/l10n/received_text.h"

#include "halvoren_api/model/ministries_models.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace halvoren {

namespace frame = ministry_tile_frame;

namespace {

double bandsHeight(const api::MinistryDirectoryCard& card, const MinistryTileFonts& fonts) {
  double height = frame::lineHeight(fonts.name);
  if (MinistryDirectoryListTile::descriptionOf(card))
    height += frame::kBandGap + frame::lineHeight(fonts.line);
  if (!MinistryDirectoryListTile::leadersOf(card).isEmpty())
    height += frame::kBandGap + frame::leadersLineHeight(fonts);
  return height;
}

}  // namespace

QList<FacepileMember> MinistryDirectoryListTile::leadersOf(const api::MinistryDirectoryCard& card) {
  QList<FacepileMember> leaders;
  for (const api::MinistryDirectoryLeader& leader : card.leaders) {
    if (leader.firstName.isEmpty()) continue;
    leaders.append({.userId = leader.userId,
                    .name = personDisplayName(leader.firstName, leader.lastName),
                    .avatarUrl = leader.avatarUrl});
  }
  return leaders;
}

std::optional<QString> MinistryDirectoryListTile::descriptionOf(const api::MinistryDirectoryCard& card) {
  if (!card.description || card.description->trimmed().isEmpty()) return std::nullopt;
  return card.description;
}

double MinistryDirectoryListTile::measure(const api::MinistryDirectoryCard& card, const QWidget* view) {
  return std::max(MinistryListTile::kMinHeight,
                  std::ceil(1 + bandsHeight(card, MinistryTileFonts::of(view)) + 20));
}

void MinistryDirectoryListTile::paint(QPainter& p, const QRectF& box, const api::MinistryDirectoryCard& card,
                                      const MinistryListTileOptions& options, const RowPictures& pictures,
                                      const QWidget* view) {
  const auto k = kitColors(view);
  const MinistryTileFonts fonts = MinistryTileFonts::of(view);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF column = frame::paintFrame(p, box, box, card.id, card.name, options.showDivider,
                                          options.selection, MinistryListTile::kTrailingPad, fonts, view);
  if (column.width() > 0) {
    double y = column.top() + (column.height() - bandsHeight(card, fonts)) / 2;
    frame::paintLine(p, QRectF(column.left(), y, column.width(), frame::lineHeight(fonts.name)),
                     receivedRun(card.name), fonts.name, k.labelPrimary);
    y += frame::lineHeight(fonts.name);
    if (const auto description = descriptionOf(card)) {
      y += frame::kBandGap;
      frame::paintLine(p, QRectF(column.left(), y, column.width(), frame::lineHeight(fonts.line)),
                       receivedRun(*description), fonts.line, k.labelTertiary);
      y += frame::lineHeight(fonts.line);
    }
    const QList<FacepileMember> leaders = leadersOf(card);
    if (!leaders.isEmpty()) {
      y += frame::kBandGap;
      frame::paintLeadersLine(p, QRectF(column.left(), y, column.width(), frame::leadersLineHeight(fonts)),
                              leaders.mid(0, 2), facepileNamesLine(leaders), fonts, pictures, view);
    }
  }
  p.restore();
}

}  // namespace halvoren
