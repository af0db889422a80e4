// TaskEditorScreen: the full form of one task. Create mode ("/tasks/create", optionally filled from a
// TaskEditorDraft) or edit mode ("/tasks/:taskId/edit", the task the server knows as `taskId`, filled once
// from the local store as soon as the task and its participants are read; a spinner until then). Title,
// description, assignee, due, project; in create mode the checklist; the advanced options (shown at once
// when the draft needs them, else behind "All parameters"); the save button.
//
//   auto* create = new TaskEditorScreen(container, std::nullopt, draft, this);
//   auto* edit = new TaskEditorScreen(container, 42, std::nullopt, this);
//
// Every write goes through taskEditorWritesProvider. Create queues the task, then each checklist item (text
// typed into the checklist input and not yet added is the last one), then the tags; edit queues only what
// changed (a patch of the changed keys, a delegation, the participants, the tags) and an edit that changes
// nothing queues nothing. Then "Task created" / "Changes saved" and back to the previous screen. A failing
// write keeps the screen open with its values; saving again queues only what is still missing (never the task
// twice). Keys: "task-editor-title", "-description", "-assignee", "-due", "-project", "-checklist-I",
// "-checklist-remove-I",
// "-checklist-input", "-show-all", "-save", and those of TaskEditorOptions. UI thread only.
#pragma once

#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/features/tasks/domain/task_editor_draft.h"
#include "app/features/tasks/presentation/editor/task_editor_form.h"

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <optional>

class QStackedWidget;

namespace halvoren {

class HalvorenTextField;
class PrimaryButton;
class TaskChecklistEditor;
class TaskEditorOptions;

class TaskEditorScreen : public QWidget {
  Q_OBJECT

 public:
  TaskEditorScreen(foundation::ProviderContainer& container, std::optional<qint64> taskId,
                   std::optional<TaskEditorDraft> draft, QWidget* parent = nullptr);
  ~TaskEditorScreen() override;

  bool isEditMode() const { return taskId_.has_value(); }
  // "s:" + the task id; empty in create mode.
  QString localKey() const;
  // Where leaving goes when there is nothing to pop: "/tasks", or the task's location.
  QString parentRoute() const;
  bool isSeeded() const { return seeded_; }
  bool isSaving() const { return saving_; }
  bool optionsShown() const { return optionsShown_; }
  bool canSave() const;
  // The form with the texts as typed.
  TaskEditorForm form() const;
  TextEditingController& titleText() { return title_; }
  TextEditingController& descriptionText() { return description_; }
  TextEditingController& checklistInput() { return checklistInput_; }
  // The texts the three picker rows show now.
  QString assigneeLabel() const;
  QString dueLabel() const;
  QString projectLabel() const;

  void showOptions();
  void addChecklistItem();
  void setDue(std::optional<foundation::DateTime> dueAt);
  void setProject(std::optional<qint64> projectId);
  QCoro::Task<> save();

 private:
  QWidget* buildTopBar();
  QWidget* buildForm();
  void watchSources();
  void seed(const TaskDetail& task);
  void trySeed();
  void render();
  void syncTexts();
  QCoro::Task<> saveCreate(QPointer<TaskEditorScreen> self);
  QCoro::Task<> saveEdit(QPointer<TaskEditorScreen> self);
  static QCoro::Task<> pickAssignee(QPointer<TaskEditorScreen> self);
  static QCoro::Task<> pickDue(QPointer<TaskEditorScreen> self);
  static QCoro::Task<> pickProject(QPointer<TaskEditorScreen> self);

  foundation::ConsumerScope scope_;
  const std::optional<qint64> taskId_;
  const std::optional<TaskEditorDraft> draft_;
  QString localeName_;

  TextEditingController title_;
  TextEditingController description_;
  TextEditingController checklistInput_;
  TaskEditorForm form_;
  std::optional<TaskEditorSeed> seed_;
  bool optionsShown_ = false;
  bool saving_ = false;
  bool seeded_ = false;
  // A create whose later writes failed: the task is queued already, and this many checklist items with it.
  std::optional<QString> createdKey_;
  int createdItems_ = 0;

  std::optional<TaskDetail> detail_;
  std::optional<QList<TaskParticipantEntity>> participants_;
  QHash<qint64, PickerPerson> directory_;
  std::optional<QHash<qint64, QString>> projectNames_;
  QHash<qint64, QString> tagNames_;
  bool canManagePresets_ = false;

  QStackedWidget* stack_ = nullptr;
  HalvorenTextField* titleField_ = nullptr;
  HalvorenTextField* descriptionField_ = nullptr;
  QWidget* pickersSlot_ = nullptr;
  TaskChecklistEditor* checklistEditor_ = nullptr;
  QWidget* optionsHolder_ = nullptr;
  TaskEditorOptions* options_ = nullptr;
  QWidget* showAll_ = nullptr;
  PrimaryButton* save_ = nullptr;
};

}  // namespace halvoren
