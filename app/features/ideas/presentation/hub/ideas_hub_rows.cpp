#include "app/features/ideas/presentation/hub/ideas_hub_rows.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/list/pane_selection_tint.h"
#include "app/features/ideas/presentation/widgets/idea_status_chip.h"
#include "app/features/ideas/presentation/widgets/ideas_glyphs.h"
#include "app/features/ideas/presentation/widgets/vote_pill.h"
#include "app/l10n/ideas_board_strings.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <algorithm>

namespace halvoren {

namespace {

constexpr double kRowInset = 16;
constexpr double kSquare = 40;
constexpr double kRowGap = 12;
// The pill's touch target reaches 6 px into the row's inset.
constexpr double kPillReach = 6;
// The spinner's 24 px with 12 above and below.
constexpr double kMoreHeight = 12 + 24 + 12;

QColor typeColor(const QWidget* w, IdeaType type) {
  const KitPalette k = kitColors(w);
  return type == IdeaType::bug ? k.red : k.orange;
}

// Where the pill's touch target stands in a row `width` wide (row coordinates).
QRectF pillTarget(const IdeasHubRows::Vote& vote, double width, const QWidget* view) {
  const QSizeF size = VotePill::targetSizeFor(vote.count, view);
  return QRectF(width - kRowInset + kPillReach - size.width(), (IdeasHubRows::kRowHeight - size.height()) / 2,
                size.width(), size.height());
}

}  // namespace

void IdeasHubRows::setRows(QList<Row> rows, bool more) {
  bool sameKeys = rows.size() == rows_.size();
  for (int i = 0; sameKeys && i < rows.size(); ++i) sameKeys = rows[i].key == rows_[i].key;
  const bool changed = rows != rows_;
  const bool hadMore = more_;
  rows_ = std::move(rows);
  more_ = more;
  indexByKey_.clear();
  std::optional<QString> selected;
  for (int i = 0; i < rows_.size(); ++i) {
    indexByKey_.insert(rows_[i].key, i);
    if (rows_[i].selected) selected = rows_[i].key;
  }
  tint_.select(selected);
  if (!sameKeys) return emit modelReset();
  if (changed && !rows_.isEmpty()) emit rowsChanged(0, int(rows_.size()));
  if (more_ && !hadMore) emit rowsInserted(int(rows_.size()), 1);
  if (!more_ && hadMore) emit rowsRemoved(int(rows_.size()), 1);
}

const IdeasHubRows::Row* IdeasHubRows::rowOfKey(const QString& key) const {
  const auto it = indexByKey_.constFind(key);
  return it == indexByKey_.cend() ? nullptr : &rows_[*it];
}

void IdeasHubRows::setFocusKey(const QString& key) {
  if (focusKey_ == key) return;
  focusKey_ = key;
  emit repaintRequested();
}

std::optional<int> IdeasHubRows::indexOfKey(const QString& key) const {
  if (more_ && key == moreKey()) return int(rows_.size());
  const auto it = indexByKey_.constFind(key);
  if (it == indexByKey_.cend()) return std::nullopt;
  return *it;
}

double IdeasHubRows::estimatedHeight(int index) const {
  return index < rows_.size() ? kRowHeight : kMoreHeight;
}

double IdeasHubRows::measure(int index, double, const QWidget*) const { return estimatedHeight(index); }

QString IdeasHubRows::hitTest(int index, QPointF pos, double width, const QWidget* view) const {
  if (index >= rows_.size() || !rows_[index].vote || !rows_[index].vote->open) return {};
  if (!pillTarget(*rows_[index].vote, width, view).contains(pos)) return {};
  return rows_[index].key + QStringLiteral("-vote");
}

QString IdeasHubRows::accessibleText(int index, double, const QWidget* view) const {
  if (index >= rows_.size()) return {};
  const Row& row = rows_[index];
  // A board card's pill shows its count and reads as the pill does.
  return spokenRow(
      {row.title, row.details,
       row.vote ? IdeasBoardStrings::of(view).ideasBoardVoteAccessible(row.vote->count) : row.status.label});
}

void IdeasHubRows::paint(int index, QPainter& p, const ListRowPaint& paint) const {
  if (index >= rows_.size()) return;  // the screen's spinner stands over it
  const Row& row = rows_[index];
  const QWidget* view = paint.view;
  const QRectF box = paint.rect;
  const KitPalette k = kitColors(view);
  p.setRenderHint(QPainter::Antialiasing);
  paintPaneSelection(p, box, tint_.strength(row.key, view), view);
  const double left = kRowInset + kSquare + kRowGap;
  p.fillRect(QRectF(box.left() + left, box.bottom() - 0.5, box.width() - left, 0.5), k.separator);

  const QRectF square(box.left() + kRowInset, box.top() + (box.height() - kSquare) / 2, kSquare, kSquare);
  const QColor tone = typeColor(view, row.type);
  p.fillPath(roundedRect(square, 10), withOpacity(tone, 0.16));
  paintIcon(p, square, row.type == IdeaType::bug ? IdeasGlyphs::bug : IdeasGlyphs::lightbulb, 22, tone);

  double trailing = kRowInset;
  if (row.vote) {
    const QRectF target = pillTarget(*row.vote, box.width(), view).translated(box.topLeft());
    VotePill::paintPill(p, target, row.vote->count, row.vote->voted, row.vote->open, view);
    trailing += target.width() - kPillReach;
  } else {
    const QSizeF chip = IdeaStatusChip::sizeFor(row.status, view);
    IdeaStatusChip::paint(p,
                          QRectF(QPointF(box.right() - kRowInset - chip.width(),
                                         box.top() + (box.height() - chip.height()) / 2),
                                 chip),
                          row.status, view);
    trailing += chip.width();
  }

  // The title over the details, between the square and the trailing control.
  const QFont titleFont = kitFont(view, TextStyles::bodyMedium);
  const QFont detailFont = kitFont(view, TextStyles::footnote);
  const double titleH = QFontMetricsF(titleFont).height();
  const double detailH = QFontMetricsF(detailFont).height();
  const double room = std::max(0.0, box.width() - left - trailing - kRowGap);
  const double top = box.top() + (box.height() - titleH - 2 - detailH) / 2;
  drawText(p, QRectF(box.left() + left, top, room, titleH + 1),
           QFontMetricsF(titleFont).elidedText(row.title, Qt::ElideRight, room), titleFont, k.labelPrimary,
           {.maxLines = 1, .wrap = false});
  drawText(p, QRectF(box.left() + left, top + titleH + 2, room, detailH + 1),
           QFontMetricsF(detailFont).elidedText(row.details, Qt::ElideRight, room), detailFont,
           k.labelSecondary, {.maxLines = 1, .wrap = false});
}

}  // namespace halvoren
