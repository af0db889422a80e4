#include "app/features/groups/presentation/list/group_list_rows.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/list/list_swipe.h"
#include "app/features/groups/presentation/list/group_list_tile.h"
#include "app/l10n/groups_list_strings.h"

#include <QtGui/QPainter>

namespace halvoren {

GroupListRows::GroupListRows(QObject* parent)
    : ListRowModel(parent),
      pictures_(GroupListTile::kThumbSize, [this] { emit repaintRequested(); }),
      tint_([this](const QString& key) { emit rowRepaintRequested(key); }) {}

bool GroupListRows::setRows(QList<Row> rows) {
  QList<Row> unique;
  unique.reserve(rows.size());
  QHash<QString, int> indexByKey;
  indexByKey.reserve(rows.size());
  for (Row& row : rows) {
    const qsizetype known = indexByKey.size();
    int& slot = indexByKey[row.key];
    if (indexByKey.size() == known) continue;  // a repeated key keeps its first row
    slot = int(unique.size());
    unique.append(std::move(row));
  }
  bool sameOrder = unique.size() == rows_.size();
  for (int i = 0; sameOrder && i < unique.size(); ++i) sameOrder = unique[i].key == rows_[i].key;
  int firstChanged = -1;
  int lastChanged = -1;
  for (int i = 0; i < unique.size(); ++i) {
    Row& row = unique[i];
    const Row* previous = nullptr;
    if (sameOrder) {
      previous = &rows_[i];
    } else if (row.version == 0) {
      const auto before = indexByKey_.constFind(row.key);
      if (before != indexByKey_.cend()) previous = &rows_[*before];
    }
    if (row.version == 0)
      row.version = previous && previous->sameContent(row) ? previous->version : nextVersion_++;
    if (sameOrder && previous->version != row.version) {
      if (firstChanged < 0) firstChanged = i;
      lastChanged = i;
    }
  }
  rows_ = std::move(unique);
  indexByKey_ = std::move(indexByKey);
  if (!sameOrder) {
    emit modelReset();
    return true;
  }
  if (firstChanged < 0) return false;
  emit rowsChanged(firstChanged, lastChanged - firstChanged + 1);
  return true;
}

void GroupListRows::setSelectedKey(const QString& key) {
  tint_.select(key.isEmpty() ? std::nullopt : std::optional<QString>(key));
}

void GroupListRows::setSwipe(ListSwipe* swipe) { swipe_ = swipe; }

const GroupListRows::Row* GroupListRows::rowOfKey(const QString& key) const {
  const auto it = indexByKey_.constFind(key);
  return it == indexByKey_.cend() ? nullptr : &rows_[*it];
}

double GroupListRows::paneWidth(const QString& key, double rowWidth) const {
  const Row* row = rowOfKey(key);
  return row && row->pinAction ? rowWidth * kPaneFraction : 0;
}

std::optional<int> GroupListRows::indexOfKey(const QString& key) const {
  const auto it = indexByKey_.constFind(key);
  if (it == indexByKey_.cend()) return std::nullopt;
  return *it;
}

quint64 GroupListRows::rowVersion(int index) const { return rows_[index].version; }

double GroupListRows::estimatedHeight(int) const { return GroupListTile::kMinHeight + 4; }

double GroupListRows::measure(int index, double width, const QWidget* view) const {
  return GroupListTile::measure(rows_[index].data, width, view);
}

QString GroupListRows::hitTest(int index, QPointF pos, double width, const QWidget*) const {
  const Row& row = rows_[index];
  const double offset = swipe_ ? swipe_->offsetOf(row.key) : 0;
  if (!row.pinAction || offset <= 0 || pos.x() < width - offset) return {};
  return pinActionKeyOf(row.data.id);
}

QString GroupListRows::accessibleText(int index, double, const QWidget* view) const {
  return GroupListTile::spokenLabel(rows_[index].data, view);
}

void GroupListRows::paint(int index, QPainter& p, const ListRowPaint& paint) const {
  const Row& row = rows_[index];
  const QWidget* view = paint.view;
  const QRectF box = paint.rect;
  const double offset = swipe_ && row.pinAction ? std::min(swipe_->offsetOf(row.key), box.width()) : 0;
  p.save();
  if (offset > 0) {
    const QRectF pane(box.right() - offset, box.top(), offset, box.height());
    p.fillRect(pane, colors(view).accent);
    const GroupsListStrings s = GroupsListStrings::of(view);
    drawText(p, pane.adjusted(4, 0, -4, 0), row.data.isPinned ? s.groupsListUnpin() : s.groupsListPin(),
             kitFont(view, TextStyles::calloutSemibold), colors(view).onAccent,
             {.maxLines = 2, .alignment = Qt::AlignCenter});
    p.setClipRect(QRectF(box.left(), box.top(), box.width() - offset, box.height()));
    p.translate(-offset, 0);
  }
  GroupListTile::paint(p, box, row.data,
                       {.showDivider = index > 0, .selection = tint_.strength(row.key, view)}, pictures_,
                       view);
  p.restore();
}

}  // namespace halvoren
