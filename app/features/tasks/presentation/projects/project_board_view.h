// ProjectBoardView: the kanban board of one project: a column per stage with the project's task cards. A
// card is carried to another column by pressing it and moving the pointer (the drop is written through
// projectWritesProvider: the card's new stage and a rank after the column's last card), or moved through its
// "Move to stage…" sheet. At 720 logical px of its own width or more the columns (300 px each) stand side by
// side and scroll horizontally ("kanban-columns-row"); narrower, each column is a page ("kanban-pageview")
// under a line of dots, the shown stage's name and its number of tasks.
//
//   auto* board = new ProjectBoardView(container, 7, u"Youth camp"_s, this);
//   board->isWide();                              // which layout the last resize chose
//   board->showPage(1);                           // the narrow board's second stage
//
// Nothing is written when a card is dropped on the column it counts as standing in. A project without stages
// shows "This board has no stages yet" with the way to the stage editor. Everything shown follows the local
// store live; a change that arrives while a card is carried is shown once the card is dropped. UI thread
// only.
#pragma once

#include "app/core/people/picker_person.h"
#include "app/features/tasks/application/task_ops_marker.h"
#include "app/features/tasks/domain/kanban_board.h"

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/time/date_time.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <optional>

class QScrollArea;
class QStackedLayout;
class QStackedWidget;
class QHBoxLayout;

namespace halvoren {

class BoardStageColumn;
class KanbanCard;
class KitLabel;

class ProjectBoardView : public QWidget {
  Q_OBJECT

 public:
  ProjectBoardView(foundation::ProviderContainer& container, qint64 projectId, QString projectName,
                   QWidget* parent = nullptr);
  ~ProjectBoardView() override;

  enum class Shown { loading, noStages, wide, narrow };
  Shown shown() const { return shown_; }
  bool isWide() const { return wide_; }
  const std::optional<KanbanBoard>& board() const { return board_; }
  QList<BoardStageColumn*> columns() const { return columns_; }
  int pageIndex() const { return page_; }
  void showPage(int index);
  // The narrow board's header line ("Doing · 3").
  QString pageTitle() const;
  // The card carried under the pointer, while a drag goes on.
  KanbanCard* dragFeedback() const { return feedback_; }

  // The move sheet of `task` and the move that follows it; completes when both are done.
  QCoro::Task<> openMoveMenu(Task task);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void buildStatePages();
  void buildColumnPages();
  void watchSources();
  void rebuild();
  void relayout();
  void updatePageHeader();
  KanbanCard* cardFor(const Task& task, BoardStageColumn* column);
  void dragStarted(const Task& task, KanbanCard* source, QPoint global);
  void dragMoved(QPoint global);
  void dragReleased(QPoint global);
  void endDrag();
  BoardStageColumn* columnAt(QPoint global) const;
  void openTask(const Task& task);
  void addTask();
  void move(Task task, qint64 stageId, std::optional<QString> rank);
  foundation::DateTime now() const;
  static QCoro::Task<> runMoveMenu(QPointer<ProjectBoardView> self, foundation::ProviderContainer* container,
                                   KanbanBoard board, Task task);

  foundation::ConsumerScope scope_;
  qint64 projectId_;
  QString projectName_;
  std::optional<KanbanBoard> board_;
  QHash<qint64, PickerPerson> directory_;
  QHash<QString, TaskOpsMarker> markers_;
  std::optional<foundation::DateTime> clockNow_;

  QStackedLayout* stack_ = nullptr;
  QWidget* loading_ = nullptr;
  QWidget* noStages_ = nullptr;
  QScrollArea* row_ = nullptr;
  QHBoxLayout* rowLayout_ = nullptr;
  QWidget* narrow_ = nullptr;
  QWidget* dots_ = nullptr;
  KitLabel* pageTitle_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QList<BoardStageColumn*> columns_;
  Shown shown_ = Shown::loading;
  bool wide_ = true;
  int page_ = 0;

  // The drag in progress.
  std::optional<Task> dragged_;
  QPointer<KanbanCard> dragSource_;
  KanbanCard* feedback_ = nullptr;
  QPointer<BoardStageColumn> hovered_;
  bool rebuildAfterDrag_ = false;
};

// The narrow board's header line: the stage's name, set apart as a received run, and its number of tasks
// ("Doing · 3").
QString boardPageTitle(const TaskStage& stage, qsizetype taskCount);

}  // namespace halvoren
