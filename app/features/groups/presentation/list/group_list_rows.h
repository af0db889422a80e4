// GroupListRows: the rows of a groups list for VirtualListView, each a GroupListTile painted without a widget.
// The own list keys its rows "group-row-<id>", the directory "group-card-<id>"; every row but the first has
// the hairline above its text column. A row with the pin action moves aside under the list's ListSwipe and
// shows "Pin" or "Unpin" in the revealed pane (0.24 of the row's width), the part "group-pin-action-<id>".
//
//   GroupListRows rows;
//   rows.setRows({{.key = GroupListRows::ownKeyOf(7), .data = tile, .pinAction = true}});
//   list->setModel(&rows);
//   auto* swipe = new ListSwipe(list, [&rows](const QString& key, double w) { return rows.paneWidth(key, w); });
//   rows.setSwipe(swipe);
//
// A row whose tile data is unchanged keeps its measured height. UI thread only.
#pragma once

#include "app/core/ui/avatar/row_pictures.h"
#include "app/core/ui/list/list_row_model.h"
#include "app/core/ui/list/pane_selection_tint.h"
#include "app/features/groups/presentation/list/group_tile_data.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPointer>

namespace halvoren {

class ListSwipe;

class GroupListRows : public ListRowModel {
  Q_OBJECT

 public:
  static constexpr double kPaneFraction = 0.24;

  struct Row {
    QString key;
    GroupTileData data;
    bool pinAction = false;
    // Changes whenever the row shows something else; 0: the rows work it out by comparing with the row
    // they had under the key. A caller that prepares its rows once gives its own (keystrokes then cost no
    // comparison).
    quint64 version = 0;
    bool operator==(const Row&) const = default;
    bool sameContent(const Row& other) const {
      return key == other.key && pinAction == other.pinAction && data == other.data;
    }
  };

  explicit GroupListRows(QObject* parent = nullptr);

  static QString ownKeyOf(qint64 groupId) { return QStringLiteral("group-row-") + QString::number(groupId); }
  static QString cardKeyOf(qint64 cardId) { return QStringLiteral("group-card-") + QString::number(cardId); }
  static QString pinActionKeyOf(qint64 groupId) {
    return QStringLiteral("group-pin-action-") + QString::number(groupId);
  }

  // Rows in order; keys must be unique (a repeated key keeps its first row). False when nothing changed.
  bool setRows(QList<Row> rows);
  void setSelectedKey(const QString& key);
  void setSwipe(ListSwipe* swipe);

  const QList<Row>& rows() const { return rows_; }
  const Row* rowOfKey(const QString& key) const;
  double paneWidth(const QString& key, double rowWidth) const;

  int rowCount() const override { return int(rows_.size()); }
  QString rowKey(int index) const override { return rows_[index].key; }
  std::optional<int> indexOfKey(const QString& key) const override;
  quint64 rowVersion(int index) const override;
  double estimatedHeight(int index) const override;
  double measure(int index, double width, const QWidget* view) const override;
  void paint(int index, QPainter& painter, const ListRowPaint& row) const override;
  QString hitTest(int index, QPointF pos, double width, const QWidget* view) const override;
  QString selectableText(int index) const override { return rows_[index].data.name; }
  // Read as the tile shows it (GroupListTile::spokenLabel).
  QString accessibleText(int index, double width, const QWidget* view) const override;

 private:
  QList<Row> rows_;
  QHash<QString, int> indexByKey_;
  quint64 nextVersion_ = 1;
  QPointer<ListSwipe> swipe_;
  RowPictures pictures_;
  PaneSelectionTint tint_;
};

}  // namespace halvoren
