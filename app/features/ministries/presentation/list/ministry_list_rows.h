// MinistryListRows: the rows of the ministries list for VirtualListView, each painted without a widget: the
// section captions ("ministries-section-mine", "ministries-section-all"), the user's ministries as the
// indented tree ("ministry-row-<id>", MinistryListTile) and the directory's other cards
// ("ministry-directory-card-<id>", MinistryDirectoryListTile). A ministry row with the pin action moves aside
// under the list's ListSwipe and shows "Pin" or "Unpin" in the revealed pane (0.24 of the row's width), the
// part "ministry-pin-action-<id>".
//
//   MinistryListRows rows;
//   rows.setContent(ministriesListContent(ministries, directory, query));
//   list->setModel(&rows);
//   auto* swipe = new ListSwipe(list, [&rows](const QString& key, double w) { return rows.paneWidth(key, w); });
//   rows.setSwipe(swipe);
//
// UI thread only.
#pragma once

#include "app/core/ui/avatar/row_pictures.h"
#include "app/core/ui/list/list_row_model.h"
#include "app/core/ui/list/pane_selection_tint.h"
#include "app/features/ministries/presentation/list/ministries_list_rules.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>

#include <variant>

namespace halvoren {

class ListSwipe;

class MinistryListRows : public ListRowModel {
  Q_OBJECT

 public:
  static constexpr double kPaneFraction = 0.24;

  struct Header {
    bool mine = false;  // "Mine", else "All ministries"
    int gapAbove = 8;
    bool operator==(const Header&) const = default;
  };
  struct MinistryRow {
    MinistryTreeRow row;
    bool divider = false;
    bool pinAction = false;
    bool operator==(const MinistryRow&) const = default;
  };
  struct CardRow {
    api::MinistryDirectoryCard card;
    bool divider = false;
    bool operator==(const CardRow&) const = default;
  };
  using Row = std::variant<Header, MinistryRow, CardRow>;

  explicit MinistryListRows(QObject* parent = nullptr);

  static QString ministryKeyOf(qint64 id) { return QStringLiteral("ministry-row-") + QString::number(id); }
  static QString cardKeyOf(qint64 id) {
    return QStringLiteral("ministry-directory-card-") + QString::number(id);
  }
  static QString pinActionKeyOf(qint64 id) {
    return QStringLiteral("ministry-pin-action-") + QString::number(id);
  }
  static QString keyOf(const Row& row);

  // The rows of the content, in the list's order; false when nothing changed.
  bool setContent(const MinistriesListContent& content);
  void setSelected(std::optional<qint64> ministryId, std::optional<qint64> cardId);
  void setSwipe(ListSwipe* swipe);

  const QList<Row>& rows() const { return rows_; }
  const Row* rowOfKey(const QString& key) const;
  const Ministry* ministryOfKey(const QString& key) const;
  const api::MinistryDirectoryCard* cardOfKey(const QString& key) const;
  double paneWidth(const QString& key, double rowWidth) const;

  int rowCount() const override { return int(rows_.size()); }
  QString rowKey(int index) const override { return keys_[index]; }
  std::optional<int> indexOfKey(const QString& key) const override;
  quint64 rowVersion(int index) const override { return versions_[index]; }
  double estimatedHeight(int index) const override;
  double measure(int index, double width, const QWidget* view) const override;
  void paint(int index, QPainter& painter, const ListRowPaint& row) const override;
  QString hitTest(int index, QPointF pos, double width, const QWidget* view) const override;
  QString selectableText(int index) const override;
  // A section caption is read as a heading; a ministry as its tile says it (name, members, pinned).
  QString accessibleText(int index, double width, const QWidget* view) const override;
  bool isAccessibleHeading(int index) const override;

 private:
  QList<Row> rows_;
  QStringList keys_;
  QList<quint64> versions_;
  QHash<QString, int> indexByKey_;
  quint64 nextVersion_ = 1;
  std::optional<qint64> selectedMinistry_;
  std::optional<qint64> selectedCard_;
  QPointer<ListSwipe> swipe_;
  RowPictures pictures_;
  PaneSelectionTint ministryTint_{[this](const QString& key) { emit rowRepaintRequested(key); }};
  PaneSelectionTint cardTint_{[this](const QString& key) { emit rowRepaintRequested(key); }};
};

}  // namespace halvoren
