// TaskDiscussionSection: the "Discussion" section of the task card: one row ("task-card-discussion") that
// opens the task's chat when it has one (online or not), and otherwise, online, asks the server to create it
// and opens it as soon as its id is known, from the answer, from the poll that follows an answer without an
// id, or from the task data once the sync has stored it, whichever comes first, and only once. A failure,
// or no id within the poll's time, says "Couldn't open the discussion".
//
//   auto* discussion = new TaskDiscussionSection(container, this);
//   discussion->setDetail(detail);              // on every change of the task
//
// The section keeps its creating / waiting flags while it lives; a card rebuilt around it keeps them. It
// watches the connectivity and the chat's unread count itself. UI thread only; nothing runs on after it is
// gone.
#pragma once

#include "app/features/tasks/domain/task_detail.h"

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

class TaskCardLine;

class TaskDiscussionSection : public QWidget {
  Q_OBJECT

 public:
  TaskDiscussionSection(foundation::ProviderContainer& container, QWidget* parent = nullptr);

  void setDetail(const TaskDetail& detail);
  TaskCardLine* row() const { return row_; }
  bool isCreating() const { return creating_; }

 private:
  void render();
  void tapped();
  void openChat(qint64 chatId);
  void failEnsure();
  static QCoro::Task<> ensure(QPointer<TaskDiscussionSection> self, foundation::ProviderContainer* container,
                              qint64 serverId);

  foundation::ConsumerScope scope_;
  TaskDetail detail_;
  TaskCardLine* row_ = nullptr;
  bool online_ = false;
  int unread_ = 0;
  std::optional<qint64> watchedChat_;
  bool creating_ = false;
  bool waitingToOpen_ = false;
};

}  // namespace halvoren
