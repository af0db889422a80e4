#include "app/features/ministries/presentation/list/ministry_list_rows.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/list/list_swipe.h"
#include "app/features/ministries/presentation/widgets/ministries_glyphs.h"
#include "app/features/ministries/presentation/widgets/ministry_directory_list_tile.h"
#include "app/features/ministries/presentation/widgets/ministry_list_tile.h"
#include "app/l10n/ministries_list_strings.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <cmath>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kHeaderSide = 16;
constexpr double kHeaderBelow = 6;
constexpr double kPaneIcon = 20;
constexpr double kPaneIconGap = 4;

QFont headerFont(const QWidget* view) { return kitFont(view, TextStyles::footnote); }

}  // namespace

MinistryListRows::MinistryListRows(QObject* parent)
    : ListRowModel(parent), pictures_(MinistryListTile::kThumbSize, [this] { emit repaintRequested(); }) {}

QString MinistryListRows::keyOf(const Row& row) {
  if (const auto* header = std::get_if<Header>(&row))
    return header->mine ? u"ministries-section-mine"_s : u"ministries-section-all"_s;
  if (const auto* ministry = std::get_if<MinistryRow>(&row)) return ministryKeyOf(ministry->row.ministry.id);
  return cardKeyOf(std::get<CardRow>(row).card.id);
}

bool MinistryListRows::setContent(const MinistriesListContent& content) {
  QList<Row> rows;
  if (content.mineHeader) rows.append(Header{.mine = true, .gapAbove = 8});
  for (int i = 0; i < content.rows.size(); ++i) {
    const MinistryTreeRow& row = content.rows[i];
    rows.append(MinistryRow{.row = row, .divider = i > 0, .pinAction = ministryOffersPin(row.ministry)});
  }
  if (content.directory != MinistriesDirectorySection::hidden)
    rows.append(Header{.mine = false, .gapAbove = content.allHeaderGap});
  if (content.directory == MinistriesDirectorySection::cards) {
    for (int i = 0; i < content.otherCards.size(); ++i)
      rows.append(CardRow{.card = content.otherCards[i], .divider = i > 0});
  }
  QStringList keys;
  QHash<QString, int> indexByKey;
  QList<Row> unique;
  for (Row& row : rows) {
    const QString key = keyOf(row);
    if (indexByKey.contains(key)) continue;  // a repeated id keeps its first row
    indexByKey.insert(key, int(unique.size()));
    keys.append(key);
    unique.append(std::move(row));
  }
  const bool sameOrder = keys == keys_;
  QList<quint64> versions;
  versions.reserve(unique.size());
  int firstChanged = -1;
  int lastChanged = -1;
  for (int i = 0; i < unique.size(); ++i) {
    const auto before = indexByKey_.constFind(keys[i]);
    const bool same = before != indexByKey_.cend() && rows_[*before] == unique[i];
    versions.append(same ? versions_[*before] : nextVersion_++);
    if (sameOrder && !same) {
      if (firstChanged < 0) firstChanged = i;
      lastChanged = i;
    }
  }
  rows_ = std::move(unique);
  keys_ = std::move(keys);
  versions_ = std::move(versions);
  indexByKey_ = std::move(indexByKey);
  if (!sameOrder) {
    emit modelReset();
    return true;
  }
  if (firstChanged < 0) return false;
  emit rowsChanged(firstChanged, lastChanged - firstChanged + 1);
  return true;
}

void MinistryListRows::setSelected(std::optional<qint64> ministryId, std::optional<qint64> cardId) {
  if (selectedMinistry_ == ministryId && selectedCard_ == cardId) return;
  selectedMinistry_ = ministryId;
  selectedCard_ = cardId;
  ministryTint_.select(ministryId ? std::optional<QString>(ministryKeyOf(*ministryId)) : std::nullopt);
  cardTint_.select(cardId ? std::optional<QString>(cardKeyOf(*cardId)) : std::nullopt);
}

void MinistryListRows::setSwipe(ListSwipe* swipe) { swipe_ = swipe; }

const MinistryListRows::Row* MinistryListRows::rowOfKey(const QString& key) const {
  const auto it = indexByKey_.constFind(key);
  return it == indexByKey_.cend() ? nullptr : &rows_[*it];
}

const Ministry* MinistryListRows::ministryOfKey(const QString& key) const {
  const Row* row = rowOfKey(key);
  const auto* ministry = row ? std::get_if<MinistryRow>(row) : nullptr;
  return ministry ? &ministry->row.ministry : nullptr;
}

const api::MinistryDirectoryCard* MinistryListRows::cardOfKey(const QString& key) const {
  const Row* row = rowOfKey(key);
  const auto* card = row ? std::get_if<CardRow>(row) : nullptr;
  return card ? &card->card : nullptr;
}

double MinistryListRows::paneWidth(const QString& key, double rowWidth) const {
  const Row* row = rowOfKey(key);
  const auto* ministry = row ? std::get_if<MinistryRow>(row) : nullptr;
  return ministry && ministry->pinAction ? rowWidth * kPaneFraction : 0;
}

std::optional<int> MinistryListRows::indexOfKey(const QString& key) const {
  const auto it = indexByKey_.constFind(key);
  if (it == indexByKey_.cend()) return std::nullopt;
  return *it;
}

double MinistryListRows::estimatedHeight(int index) const {
  return std::holds_alternative<Header>(rows_[index]) ? 30 : MinistryListTile::kMinHeight + 4;
}

double MinistryListRows::measure(int index, double, const QWidget* view) const {
  const Row& row = rows_[index];
  if (const auto* header = std::get_if<Header>(&row))
    return header->gapAbove + std::ceil(QFontMetricsF(headerFont(view)).height()) + kHeaderBelow;
  if (const auto* ministry = std::get_if<MinistryRow>(&row))
    return MinistryListTile::measure(ministry->row.ministry, ministry->row.depth, view);
  return MinistryDirectoryListTile::measure(std::get<CardRow>(row).card, view);
}

QString MinistryListRows::hitTest(int index, QPointF pos, double width, const QWidget*) const {
  const auto* ministry = std::get_if<MinistryRow>(&rows_[index]);
  if (!ministry || !ministry->pinAction || !swipe_) return {};
  const double offset = swipe_->offsetOf(keys_[index]);
  if (offset <= 0 || pos.x() < width - offset) return {};
  return pinActionKeyOf(ministry->row.ministry.id);
}

QString MinistryListRows::selectableText(int index) const {
  const Row& row = rows_[index];
  if (const auto* ministry = std::get_if<MinistryRow>(&row)) return ministry->row.ministry.name;
  if (const auto* card = std::get_if<CardRow>(&row)) return card->card.name;
  return {};
}

QString MinistryListRows::accessibleText(int index, double, const QWidget* view) const {
  const Row& row = rows_[index];
  if (const auto* header = std::get_if<Header>(&row)) {
    const MinistriesListStrings s = MinistriesListStrings::of(view);
    return header->mine ? s.ministriesListSectionMine() : s.ministriesListSectionAll();
  }
  if (const auto* ministry = std::get_if<MinistryRow>(&row))
    return MinistryListTile::spokenLabel(ministry->row.ministry, ministry->row.depth, view);
  return selectableText(index);
}

bool MinistryListRows::isAccessibleHeading(int index) const {
  return std::holds_alternative<Header>(rows_[index]);
}

void MinistryListRows::paint(int index, QPainter& p, const ListRowPaint& paint) const {
  const Row& row = rows_[index];
  const QWidget* view = paint.view;
  const QRectF box = paint.rect;
  const MinistriesListStrings s = MinistriesListStrings::of(view);
  if (const auto* header = std::get_if<Header>(&row)) {
    const QString text =
        (header->mine ? s.ministriesListSectionMine() : s.ministriesListSectionAll()).toUpper();
    const QFont font = headerFont(view);
    drawText(p,
             QRectF(box.left() + kHeaderSide, box.top() + header->gapAbove, box.width() - 2 * kHeaderSide,
                    std::ceil(QFontMetricsF(font).height())),
             text, font, kitColors(view).labelSecondary, {.maxLines = 1, .wrap = false});
    return;
  }
  if (const auto* card = std::get_if<CardRow>(&row)) {
    MinistryDirectoryListTile::paint(
        p, box, card->card,
        {.showDivider = card->divider, .selection = cardTint_.strength(keys_[index], view)}, pictures_, view);
    return;
  }
  const MinistryRow& ministry = std::get<MinistryRow>(row);
  const Ministry& m = ministry.row.ministry;
  const double offset =
      swipe_ && ministry.pinAction ? std::min(swipe_->offsetOf(keys_[index]), box.width()) : 0;
  p.save();
  if (offset > 0) {
    const QRectF pane(box.right() - offset, box.top(), offset, box.height());
    p.fillRect(pane, colors(view).accent);
    const QFont font = kitFont(view, TextStyles::footnoteMedium);
    const double textHeight = std::ceil(QFontMetricsF(font).height());
    const double top = pane.center().y() - (kPaneIcon + kPaneIconGap + textHeight) / 2;
    paintIcon(p, QRectF(pane.center().x() - kPaneIcon / 2, top, kPaneIcon, kPaneIcon),
              m.isPinned ? MinistriesGlyphs::unpin : MinistriesGlyphs::pin, kPaneIcon, colors(view).onAccent);
    drawText(p, QRectF(pane.left() + 4, top + kPaneIcon + kPaneIconGap, pane.width() - 8, textHeight + 1),
             m.isPinned ? s.ministriesListUnpin() : s.ministriesListPin(), font, colors(view).onAccent,
             {.maxLines = 1, .alignment = Qt::AlignCenter, .wrap = false});
    p.setClipRect(QRectF(box.left(), box.top(), box.width() - offset, box.height()));
    p.translate(-offset, 0);
  }
  MinistryListTile::paint(p, box, m,
                          {.depth = ministry.row.depth,
                           .showDivider = ministry.divider,
                           .selection = ministryTint_.strength(keys_[index], view)},
                          pictures_, view);
  p.restore();
}

}  // namespace halvoren
