// SubtasksTreeScreen: every task below one task ("/tasks/:taskId/subtasks"), as one list indented by depth,
// with an add button that opens the quick create sheet for a new subtask. The list follows the local store,
// so a subtask queued on this device shows at once; only tasks the server knows open their card.
//
//   auto* tree = new SubtasksTreeScreen(container, 42, this);
//
// Keys: "subtasks-tree-add", "subtasks-tree-empty", rows "subtasks-tree-row-" + local key. UI thread only.
#pragma once

#include "app/features/tasks/domain/subtask_tree.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

class QStackedWidget;
class QVBoxLayout;

namespace halvoren {

// The inset of a row at `depth` below the parent: 16 px, and 20 more per level.
int subtaskRowInset(int depth);

class SubtasksTreeScreen : public QWidget {
  Q_OBJECT

 public:
  SubtasksTreeScreen(foundation::ProviderContainer& container, qint64 taskId, QWidget* parent = nullptr);

  const QList<SubtaskNode>& nodes() const { return nodes_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void render();

  foundation::ConsumerScope scope_;
  qint64 taskId_;
  QList<SubtaskNode> nodes_;
  QStackedWidget* stack_ = nullptr;
  QWidget* rows_ = nullptr;
  QVBoxLayout* rowsLayout_ = nullptr;
};

}  // namespace halvoren
