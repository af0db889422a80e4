// TaskPresetFormScreen: creates a task preset ("/tasks/presets/create") or edits one
// ("/tasks/presets/:presetId/edit"): title, description, priority, fixed assignee, due offset, project, the
// review switch, checklist texts and tags, saved straight to the server through TaskPresetsController. An
// existing preset is looked up in taskPresetsProvider and filled in once; "Couldn't load presets" stands in
// for the form while the list failed or does not hold it.
//
//   auto* form = new TaskPresetFormScreen(container, std::nullopt, this);   // a new preset
//   auto* edit = new TaskPresetFormScreen(container, 7, this);              // preset 7
//
// Saving composes the draft (text typed into the checklist input and not yet added counts as a last item),
// then create or update (only the changed fields); on success the toast and back to "/tasks/presets". A
// refusal (TasksException) shows the offline text, or the server's message, or "Couldn't save the preset",
// and keeps every value. Keys are "task-preset-form-…" (title, description, priority-low|normal|high,
// assignee, due, project, needs-acceptance, checklist-I, checklist-remove-I, checklist-input, save, tag-ID).
// UI thread only; every step after an await checks that the screen still exists.
#pragma once

#include "app/core/people/picker_person.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/features/tasks/domain/task_preset.h"

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <optional>

class QStackedWidget;
class QVBoxLayout;

namespace halvoren {

class HalvorenChoicePills;
class HalvorenTextField;
class KitLabel;
class PrimaryButton;
class TaskChecklistEditor;
class TaskTagPills;

class TaskPresetFormScreen : public QWidget {
  Q_OBJECT

 public:
  TaskPresetFormScreen(foundation::ProviderContainer& container, std::optional<qint64> presetId,
                       QWidget* parent = nullptr);
  ~TaskPresetFormScreen() override;

  enum class State { loading, failed, form };

  State state() const { return state_; }
  TextEditingController& titleText() { return title_; }
  TextEditingController& descriptionText() { return description_; }
  TextEditingController& checklistInput() { return checklistInput_; }
  const QList<QString>& checklist() const { return checklist_; }
  const std::optional<qint64>& dueOffset() const { return dueOffset_; }
  const std::optional<qint64>& fixedAssignee() const { return fixedAssignee_; }
  const std::optional<qint64>& projectId() const { return projectId_; }
  bool isSaving() const { return saving_; }
  bool canSave() const;
  // The texts of the three picker rows now.
  QString assigneeLabel() const;
  QString dueOffsetLabel() const;
  QString projectLabel() const;
  // The options of the due sheet, in order.
  QList<std::optional<qint64>> dueOffsetOptions() const;

  TaskPresetDraft draft() const;
  void addChecklistItem();
  QCoro::Task<> save();

 private:
  QWidget* buildTopBar();
  QWidget* buildForm();
  void buildChecklist(QWidget* body, QVBoxLayout* form);
  void watchSources();
  void seed(const TaskPreset& preset);
  void render();
  void renderForm();
  static QCoro::Task<> pickAssignee(QPointer<TaskPresetFormScreen> self);
  static QCoro::Task<> pickDueOffset(QPointer<TaskPresetFormScreen> self);
  static QCoro::Task<> pickProject(QPointer<TaskPresetFormScreen> self);

  foundation::ConsumerScope scope_;
  const std::optional<qint64> presetId_;
  State state_ = State::loading;

  TextEditingController title_;
  TextEditingController description_;
  TextEditingController checklistInput_;
  QString priority_ = QStringLiteral("NORMAL");
  std::optional<qint64> dueOffset_;
  std::optional<qint64> fixedAssignee_;
  std::optional<qint64> projectId_;
  bool needsAcceptance_ = false;
  QList<QString> checklist_;
  QList<qint64> tagIds_;
  bool saving_ = false;
  std::optional<TaskPreset> loaded_;

  QHash<qint64, PickerPerson> directory_;
  std::optional<QHash<qint64, QString>> projectNames_;
  QHash<qint64, QString> tagNames_;

  QStackedWidget* stack_ = nullptr;
  KitLabel* failed_ = nullptr;
  HalvorenTextField* titleField_ = nullptr;
  HalvorenTextField* descriptionField_ = nullptr;
  HalvorenChoicePills* priorityPills_ = nullptr;
  QWidget* pickersSlot_ = nullptr;
  QWidget* reviewSlot_ = nullptr;
  TaskChecklistEditor* checklistEditor_ = nullptr;
  TaskTagPills* tags_ = nullptr;
  PrimaryButton* save_ = nullptr;
};

}  // namespace halvoren
