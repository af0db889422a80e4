// KanbanCard: one task on a project board: the title (with the high-priority mark), a line with the due day
// and the assignee, and at its end the failed-change mark alone, or the pending mark and the move button.
// A lifted card (the one carried under the pointer) casts a shadow; a card standing in for the carried one
// is drawn faded.
//
//   auto* card = new KanbanCard(this);
//   card->setData({.task = task, .assigneeName = name, .pending = true}, now);
//   card->setOnTap([=] { open(task); });
//   card->setOnMove([=] { openMoveMenu(task); });          // shows the button keyed "kanban-card-move-<key>"
//   card->setDrag({.moved = …, .released = …});            // pressing and moving carries the card
//
// Dragging starts once a press has moved by the platform's drag distance; the release then ends the drag and
// is not a tap. Texts follow the widget's language, colours its theme. UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"
#include "app/features/tasks/domain/task.h"

#include "foundation/time/date_time.h"

#include <QtCore/QPoint>
#include <QtCore/QString>

#include <functional>
#include <optional>

namespace halvoren {

struct KanbanCardData {
  Task task;
  std::optional<QString> assigneeName;
  bool pending = false;
  bool failed = false;
  bool lifted = false;

  bool operator==(const KanbanCardData&) const = default;
};

// What the board hears while a card is carried; positions are global.
struct KanbanCardDrag {
  std::function<void(QPoint global)> started;
  std::function<void(QPoint global)> moved;
  std::function<void(QPoint global)> released;
};

class KanbanCard : public TapTarget {
  Q_OBJECT

 public:
  explicit KanbanCard(QWidget* parent = nullptr);

  void setData(KanbanCardData data, foundation::DateTime now);
  const KanbanCardData& data() const { return data_; }
  void setOnMove(std::function<void()> onMove);
  void setDrag(KanbanCardDrag drag) { drag_ = std::move(drag); }
  // Drawn at 35 % while the card is carried elsewhere.
  void setFaded(bool faded);
  bool isFaded() const { return faded_; }
  bool isDragging() const { return dragging_; }

  // The meta line as shown ("Today · Anna"), empty without one; whether its due part is overdue.
  QString metaText() const;
  std::optional<QString> dueLabel() const;
  bool isOverdue() const;
  TapTarget* moveButton() const { return move_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  double textWidthFor(double width) const;
  void placeMove();

  KanbanCardData data_;
  foundation::DateTime now_;
  TapTarget* move_ = nullptr;
  KanbanCardDrag drag_;
  QPoint pressAt_;
  bool tracking_ = false;
  bool dragging_ = false;
  bool faded_ = false;
};

}  // namespace halvoren
