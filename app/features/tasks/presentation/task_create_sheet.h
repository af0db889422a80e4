// TaskCreateSheet and showTaskCreateSheet: the quick sheet that creates a task from a title, an assignee, a
// due time and a project, optionally filled from a preset of the strip above the title (or from a title
// suggestion when there are no presets). The task is created through taskScreenWritesProvider, then the
// preset's checklist texts are added one after the other and its tags replace the new task's; then the sheet
// closes with "Task created". When nothing could be queued (no workspace or user) the sheet stays open with
// its values and says so. A subtask (opened with a parent task) is created without a project.
//
//   TaskCreateSheetArgs args;
//   args.initialParentTaskId = 42;
//   args.initialParentLocalKey = u"s:42"_s;
//   foundation::spawn(showTaskCreateSheet(this, &container, args), kTasksUiArea);
//
// The button at the start of the sheet's header ("task-quick-add-expand") hands what the sheet holds to the
// full editor instead: it closes the sheet and pushes "/tasks/create" with a TaskEditorDraft as the extra
// (a subtask's sheet expands into a top-level task, without project).
//
// Keys: "task-quick-add-title", "task-quick-add-assignee-chip", "task-quick-add-due-chip",
// "task-quick-add-project-chip", "task-quick-add-info", "task-quick-add-create", and the strip's. A failure
// of a write leaves the sheet open with its values and reaches whoever ran submit(). UI thread only; a
// create still running when the sheet closes finishes and still calls onCreated.
#pragma once

#include "app/core/people/picker_person.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/features/tasks/domain/task_editor_draft.h"
#include "app/features/tasks/domain/task_preset.h"

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/async_value.h"
#include "foundation/time/date_time.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <any>
#include <functional>
#include <optional>

namespace halvoren {

class FocusNode;
class HalvorenTextField;
class PrimaryButton;
class TaskParamChip;
class TaskPresetStrip;

// The values a quick create composed, as handed to the caller's hook.
struct TaskQuickAddDraft {
  QString title;
  std::optional<qint64> assigneeId;
  std::optional<foundation::DateTime> dueAt;
  std::optional<qint64> projectId;
  std::optional<QString> scopeType;
  std::optional<qint64> scopeId;
  std::optional<qint64> parentTaskId;
  std::optional<QString> parentLocalKey;
  std::optional<QString> description;
  std::optional<QString> priority;
  bool needsAcceptance = false;
  QList<QString> checklist;
  QList<qint64> tagIds;

  bool operator==(const TaskQuickAddDraft&) const = default;
};

struct TaskCreateSheetArgs {
  std::optional<QString> initialTitle;
  std::optional<QString> initialDescription;
  std::optional<foundation::DateTime> initialDueAt;
  std::optional<QString> initialDueLabel;
  std::optional<qint64> initialProjectId;
  std::optional<QString> initialProjectName;
  std::optional<QString> initialScopeType;
  std::optional<qint64> initialScopeId;
  std::optional<qint64> initialParentTaskId;
  std::optional<QString> initialParentLocalKey;
  std::optional<QString> infoNote;
  std::function<void(std::optional<QString> localKey, TaskQuickAddDraft draft)> onCreated;
};

class TaskCreateSheet : public QWidget {
  Q_OBJECT

 public:
  TaskCreateSheet(foundation::ProviderContainer& container, TaskCreateSheetArgs args,
                  QWidget* parent = nullptr);
  ~TaskCreateSheet() override;

  struct Person {
    qint64 id = 0;
    QString name;
    bool operator==(const Person&) const = default;
  };

  TextEditingController& titleText() { return title_; }
  bool canSubmit() const;
  bool isSubmitting() const { return submitting_; }
  std::optional<qint64> selectedPresetId() const;
  const std::optional<Person>& assignee() const { return assignee_; }
  const std::optional<foundation::DateTime>& dueAt() const { return dueAt_; }
  const std::optional<qint64>& projectId() const { return projectId_; }
  TaskPresetStrip* strip() const { return strip_; }
  // The texts the three chips show now.
  QString assigneeChipText() const;
  QString dueChipText() const;
  QString projectChipText() const;

  void applyPreset(const TaskPreset& preset);
  void clearPreset();
  void applySuggestion(const QString& text);
  void setAssignee(std::optional<Person> person);
  void setDue(std::optional<foundation::DateTime> dueAt, std::optional<QString> label);
  void setProject(std::optional<qint64> projectId);
  // The values a create would use now.
  TaskQuickAddDraft draft() const;
  // What the full editor starts with when the sheet is expanded now.
  TaskEditorDraft editorDraft() const;
  // Closes the sheet and opens the full editor with editorDraft() on the app router.
  void expand();
  // Creates the task; does nothing while the title is blank or a create runs. Failures reach the caller.
  QCoro::Task<> submit();

  static QList<QString> suggestions(QWidget* context);

 private:
  QWidget* buildChips(QWidget* content);
  void placeExpandIn(QWidget* sheet);
  void watchSources();
  void renderStrip();
  void renderChips();
  bool eventFilter(QObject* watched, QEvent* event) override;
  void placeExpandButton();
  void tapPreset(const TaskPreset& preset);
  void openManage();
  // Closes the sheet, then pushes `location` on the app router.
  void closeAndPush(const QString& location, std::any extra);
  static QCoro::Task<> pickAssignee(QPointer<TaskCreateSheet> self);
  static QCoro::Task<> pickDue(QPointer<TaskCreateSheet> self);
  static QCoro::Task<> pickProject(QPointer<TaskCreateSheet> self);
  foundation::DateTime now() const;

  foundation::ConsumerScope scope_;
  const TaskCreateSheetArgs args_;
  TextEditingController title_;
  std::optional<Person> assignee_;
  std::optional<foundation::DateTime> dueAt_;
  std::optional<QString> dueLabel_;
  std::optional<qint64> projectId_;
  std::optional<QString> projectName_;
  std::optional<TaskPreset> preset_;
  bool submitting_ = false;
  std::optional<foundation::AsyncValue<QList<TaskPreset>>> presets_;
  bool canManage_ = false;
  QHash<qint64, QString> projectNames_;
  QHash<qint64, PickerPerson> directory_;

  TaskPresetStrip* strip_ = nullptr;
  HalvorenTextField* field_ = nullptr;
  TaskParamChip* assigneeChip_ = nullptr;
  TaskParamChip* dueChip_ = nullptr;
  TaskParamChip* projectChip_ = nullptr;
  PrimaryButton* create_ = nullptr;
  // The expand button and the sheet header it sits in (both owned by the header).
  QPointer<QWidget> expand_;
  QPointer<QWidget> expandHost_;
};

// Opens the sheet over the window of `context`; completes when it closes.
QCoro::Task<> showTaskCreateSheet(QPointer<QWidget> context, foundation::ProviderContainer* container,
                                  TaskCreateSheetArgs args);

}  // namespace halvoren
