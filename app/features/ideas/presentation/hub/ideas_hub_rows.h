// IdeasHubRows: the ideas hub's rows for VirtualListView, painted without a widget per row. A board card shows
// its type square (the bug symbol for bugs, the idea symbol otherwise), its title, its details line and its
// vote pill; one of the user's submissions the same with its status chip in place of the pill. Every row has
// the hairline under its texts; the row the detail pane shows and the row of the keyboard focus are tinted.
// While a further page can come, a row for its spinner follows the rows (the screen places the spinner).
//
//   IdeasHubRows rows;
//   rows.setRows({{.key = IdeasHubRows::boardKeyOf(7), .title = card.title, .vote = {{5, false, true}}}}, more);
//   list->setModel(&rows);
//   // rowClicked(key, part): part == IdeasHubRows::voteKeyOf(7) for a tap on an open card's pill
//
// Keys: "board-row-<id>", "idea-row-<id>", the spinner's row "ideas-list-more"; the pill's part
// "board-row-<id>-vote" (only while voting is open). The screen gives the texts in the view's language. UI
// thread only.
#pragma once

#include "app/core/ui/list/list_row_model.h"
#include "app/core/ui/list/pane_selection_tint.h"
#include "app/features/ideas/domain/idea_type.h"
#include "app/features/ideas/presentation/widgets/idea_status_words.h"

#include <QtCore/QHash>
#include <QtCore/QList>

#include <optional>

namespace halvoren {

class IdeasHubRows : public ListRowModel {
  Q_OBJECT

 public:
  static constexpr double kRowHeight = 68;

  struct Vote {
    qint64 count = 0;
    bool voted = false;
    bool open = false;  // voting is open: the pill takes taps
    bool operator==(const Vote&) const = default;
  };
  struct Row {
    QString key;
    IdeaType type = IdeaType::idea;
    QString title;
    QString details;
    std::optional<Vote> vote;  // a board card's pill; none for a submission
    IdeaStatusView status;     // a submission's chip
    bool selected = false;
    bool operator==(const Row&) const = default;
  };

  static QString boardKeyOf(qint64 id) { return QStringLiteral("board-row-") + QString::number(id); }
  static QString ideaKeyOf(qint64 id) { return QStringLiteral("idea-row-") + QString::number(id); }
  static QString voteKeyOf(qint64 id) { return boardKeyOf(id) + QStringLiteral("-vote"); }
  static QString moreKey() { return QStringLiteral("ideas-list-more"); }

  using ListRowModel::ListRowModel;

  // The rows, then the spinner's row when `more`. The same keys in the same order only repaint (a vote);
  // other keys reset the model.
  void setRows(QList<Row> rows, bool more);
  const QList<Row>& rows() const { return rows_; }
  const Row* rowOfKey(const QString& key) const;
  void setFocusKey(const QString& key);

  int rowCount() const override { return int(rows_.size()) + (more_ ? 1 : 0); }
  QString rowKey(int index) const override { return index < rows_.size() ? rows_[index].key : moreKey(); }
  std::optional<int> indexOfKey(const QString& key) const override;
  double estimatedHeight(int index) const override;
  double measure(int index, double width, const QWidget* view) const override;
  void paint(int index, QPainter& painter, const ListRowPaint& row) const override;
  // Read as shown: the title, the details line and the card's votes or the submission's status; the spinner's row as nothing.
  QString accessibleText(int index, double width, const QWidget* view) const override;
  QString accessibleFocusKey() const override { return focusKey_; }
  QString hitTest(int index, QPointF pos, double width, const QWidget* view) const override;

 private:
  QList<Row> rows_;
  bool more_ = false;
  QHash<QString, int> indexByKey_;
  QString focusKey_;
  // The selected idea's tint fades in and the previous one's out.
  PaneSelectionTint tint_{[this](const QString& key) { emit rowRepaintRequested(key); }};
};

}  // namespace halvoren
