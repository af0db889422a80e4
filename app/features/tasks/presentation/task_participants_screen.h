// TaskParticipantsScreen: who works on one task ("/tasks/:taskId/participants"): its assignee, helpers and
// watchers, each changed in a people picker and sent together by "Save": first the hand-over to a new
// assignee, then the new helpers and watchers, both through taskScreenWritesProvider.
//
//   auto* people = new TaskParticipantsScreen(container, 42, this);
//
// The rows are seeded once, when the task and its participants have both been read; later changes of the
// stored people do not touch what the user is editing, while the rights follow the task. Keys:
// "task-participants-assignee", "task-participants-helpers", "task-participants-observers",
// "task-participants-save". UI thread only; every step after an await checks the screen still exists.
#pragma once

#include "app/core/people/picker_person.h"
#include "app/core/storage/db/tables/app_task_participants.h"
#include "app/features/tasks/domain/task_detail.h"

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <optional>

class QStackedWidget;

namespace halvoren {

class HalvorenFormRow;
class PrimaryButton;

// The people of a task as the screen edits them; helpers and watchers keep the order they were added in.
struct TaskParticipantsRoster {
  std::optional<qint64> assigneeId;
  QList<qint64> helperIds;
  QList<qint64> watcherIds;

  // Element by element: QList's own == hands memcmp a null pointer when one list is empty and unallocated and
  // the other empty but allocated (as after removing the last helper), which is undefined behaviour.
  bool operator==(const TaskParticipantsRoster& other) const {
    return assigneeId == other.assigneeId && std::ranges::equal(helperIds, other.helperIds) &&
           std::ranges::equal(watcherIds, other.watcherIds);
  }
};

// From the participant rows (a later "ASSIGNEE" row wins); without one, the task's own assignee.
TaskParticipantsRoster taskParticipantsRosterOf(const TaskDetail& task,
                                                const QList<TaskParticipantEntity>& participants);
// Any role, and the task is not done.
bool taskMayChangeAssignee(const TaskDetail& task);
// The author or the assignee, whatever the status.
bool taskMayChangeHelpers(const TaskDetail& task);
// `next` as the new assignee: also taken out of the helpers and the watchers.
TaskParticipantsRoster withTaskAssignee(TaskParticipantsRoster roster, qint64 assigneeId);
// Whether the helpers or watchers differ from the seed as sets.
bool taskRosterChanged(const TaskParticipantsRoster& seed, const TaskParticipantsRoster& now);

class TaskParticipantsScreen : public QWidget {
  Q_OBJECT

 public:
  TaskParticipantsScreen(foundation::ProviderContainer& container, qint64 taskId, QWidget* parent = nullptr);
  ~TaskParticipantsScreen() override;

  const TaskParticipantsRoster& roster() const { return roster_; }
  bool seeded() const { return seeded_; }
  bool dirty() const;
  bool saving() const { return saving_; }
  // What the pickers would do, for a picked person or a confirmed set.
  void pickAssignee(const PickerPerson& person);
  void setHelpers(QList<qint64> ids);
  void setWatchers(QList<qint64> ids);
  // Sends the changes; failures reach the caller and leave the screen as it was.
  QCoro::Task<> save();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void render();
  static QCoro::Task<> openAssigneePicker(QPointer<TaskParticipantsScreen> self);
  static QCoro::Task<> openSetPicker(QPointer<TaskParticipantsScreen> self, bool helpers);

  foundation::ConsumerScope scope_;
  qint64 taskId_;
  QString localKey_;
  std::optional<TaskDetail> task_;
  std::optional<QList<TaskParticipantEntity>> participants_;
  QHash<qint64, QString> names_;
  bool seeded_ = false;
  bool saving_ = false;
  TaskParticipantsRoster seed_;
  TaskParticipantsRoster roster_;

  QStackedWidget* stack_ = nullptr;
  HalvorenFormRow* assigneeRow_ = nullptr;
  HalvorenFormRow* helpersRow_ = nullptr;
  HalvorenFormRow* watchersRow_ = nullptr;
  PrimaryButton* save_ = nullptr;
};

}  // namespace halvoren
