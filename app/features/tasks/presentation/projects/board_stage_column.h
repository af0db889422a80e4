// BoardStageColumn: one stage of a project board: a header (the stage's colour dot, its name and its number
// of tasks) over the drop area, which scrolls the stage's cards, "No tasks in this stage" when there are
// none, and the button that creates a task in the project. The board fills it and tells it when a carried
// card hovers over it; the column itself only draws.
//
//   auto* column = new BoardStageColumn(stage, this);
//   column->setCards(cards);                              // KanbanCards, now owned by the column
//   column->setHighlighted(true);                        // a card it would take hovers over it
//   column->dropArea()->objectName();                    // "kanban-dragtarget-<stage id>"
//
// UI thread only.
#pragma once

#include "app/features/tasks/domain/task_stage.h"

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtWidgets/QWidget>

#include <functional>

class QScrollArea;
class QVBoxLayout;

namespace halvoren {

class KanbanCard;
class KitLabel;

class BoardStageColumn : public QWidget {
  Q_OBJECT

 public:
  BoardStageColumn(TaskStage stage, QWidget* parent = nullptr);

  const TaskStage& stage() const { return stage_; }
  void setCards(const QList<KanbanCard*>& cards);
  const QList<KanbanCard*>& cards() const { return cards_; }
  void setOnAddTask(std::function<void()> onAddTask);
  void setHighlighted(bool highlighted);
  bool isHighlighted() const { return highlighted_; }
  // Hides the header (the narrow board shows the stage in its own header line).
  void setHeaderShown(bool shown);
  QWidget* dropArea() const { return dropArea_; }
  bool containsGlobal(QPoint global) const;

 private:
  TaskStage stage_;
  QWidget* header_ = nullptr;
  KitLabel* count_ = nullptr;
  QWidget* dropArea_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QVBoxLayout* list_ = nullptr;
  QWidget* empty_ = nullptr;
  QWidget* add_ = nullptr;
  QList<KanbanCard*> cards_;
  bool highlighted_ = false;
};

}  // namespace halvoren
