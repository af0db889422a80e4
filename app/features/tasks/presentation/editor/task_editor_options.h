// TaskEditorOptions: the task editor's advanced options, the same in both modes: priority pills, the
// helpers and watchers rows (their pickers leave out the assignee and the other set), the review and
// confidential switches, the tag pills and, for a user who may manage presets, "Save as preset". It edits
// the editor's TaskEditorForm in place and reports each change; it writes nothing itself except the preset,
// which goes straight to the server through TaskPresetsController.
//
//   auto* options = new TaskEditorOptions(container, &form_, [this] { render(); }, this);
//   options->setLookups(directory_, tagNames_, canManagePresets_);
//   options->render();                                    // after the form changed elsewhere
//
// Keys: "task-editor-priority-low|normal|high", "task-editor-helpers", "task-editor-observers",
// "task-editor-needs-acceptance", "task-editor-confidential", "task-editor-tag-ID",
// "task-editor-save-preset". The form must outlive the widget. UI thread only.
#pragma once

#include "app/core/people/picker_person.h"
#include "app/features/tasks/presentation/editor/task_editor_form.h"

#include "foundation/async/task.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class HalvorenChoicePills;
class TaskTagPills;

class TaskEditorOptions : public QWidget {
  Q_OBJECT

 public:
  TaskEditorOptions(foundation::ProviderContainer& container, TaskEditorForm* form,
                    std::function<void()> onChanged, QWidget* parent = nullptr);

  void setLookups(QHash<qint64, PickerPerson> directory, QHash<qint64, QString> tagNames,
                  bool canManagePresets);
  void render();

  // "Save as preset": asks for a name, then creates the preset; a refusal is a toast.
  QCoro::Task<> saveAsPreset();

 private:
  void changed();
  static QCoro::Task<> pickPeople(QPointer<TaskEditorOptions> self, bool helpers);

  foundation::ProviderContainer* container_;
  TaskEditorForm* form_;
  std::function<void()> onChanged_;
  QHash<qint64, PickerPerson> directory_;
  QHash<qint64, QString> tagNames_;
  bool canManagePresets_ = false;

  HalvorenChoicePills* priority_ = nullptr;
  QWidget* peopleSlot_ = nullptr;
  QWidget* switchesSlot_ = nullptr;
  TaskTagPills* tags_ = nullptr;
  QWidget* presetSlot_ = nullptr;
};

// Puts `content` in `slot` (a widget with a vertical layout) instead of what it held; the old content is
// hidden and deleted later, as one of its rows may be the one whose tap led here.
void refillTaskEditorSlot(QWidget* slot, QWidget* content);
QWidget* taskEditorSlot(QWidget* parent);

}  // namespace halvoren
