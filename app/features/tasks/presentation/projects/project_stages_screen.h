// ProjectStagesScreen: edits the stages (board columns) of one project: the list in board order, each row
// with its colour dot (recolour), its name (rename; the default stage carries "Default"), a delete button
// for every stage but the default one, and a drag handle: pressing the handle and moving the pointer drags
// the row, and the drop sends every stage id in the new order. "Add stage" sits in the top bar.
//
//   auto* screen = new ProjectStagesScreen(container, 7, this);     // "/tasks/projects/7/stages"
//
// Every change is a direct server call through projectWritesProvider, followed by the task sync; the list
// shows the local store and so shows the change once the sync has brought it (a dragged row goes back to its
// place until then). A refusal shows its message as a toast, else "Couldn't update the stage". Keys:
// "stage-add-button", "stages-reorderable", per stage "stage-row-", "stage-recolor-", "stage-rename-",
// "stage-delete-", "stage-handle-" + id. UI thread only; every step after an await checks the screen is still
// there.
#pragma once

#include "app/features/tasks/domain/task_stage.h"

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QStackedLayout;
class QVBoxLayout;

namespace halvoren {

class ProjectWrites;

class ProjectStagesScreen : public QWidget {
  Q_OBJECT

 public:
  ProjectStagesScreen(foundation::ProviderContainer& container, qint64 projectId, QWidget* parent = nullptr);

  const std::optional<QList<TaskStage>>& stages() const { return stages_; }
  // The gap a dragged row would land in (0…count), while a row is dragged.
  std::optional<int> dropGap() const { return dropGap_; }

  QCoro::Task<> addStage();
  QCoro::Task<> renameStage(TaskStage stage);
  QCoro::Task<> recolorStage(TaskStage stage);
  QCoro::Task<> deleteStage(TaskStage stage);
  QCoro::Task<> reorder(int from, int to);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  using Action = std::function<QCoro::Task<>(std::shared_ptr<ProjectWrites>)>;
  static QCoro::Task<> run(QPointer<ProjectStagesScreen> self, std::shared_ptr<ProjectWrites> writes,
                           Action action);
  void render();
  void handlePressed(int index, QPoint global);
  void handleMoved(QPoint global);
  void handleReleased(QPoint global);
  int gapAt(QPoint global) const;

  foundation::ConsumerScope scope_;
  qint64 projectId_;
  std::optional<QList<TaskStage>> stages_;
  QStackedLayout* stack_ = nullptr;
  QWidget* loading_ = nullptr;
  QWidget* body_ = nullptr;
  QWidget* list_ = nullptr;
  QVBoxLayout* rows_ = nullptr;
  QList<QWidget*> rowWidgets_;
  QWidget* indicator_ = nullptr;
  std::optional<int> draggedRow_;
  std::optional<int> dropGap_;
};

}  // namespace halvoren
