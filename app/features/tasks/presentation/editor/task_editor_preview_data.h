// Sample data for looking at the task editor without a session: the preset screens' sample (task 42 with
// its people, names, presets and six members) with the editor's writes replaced (a recorder in tests,
// nowhere otherwise).
//
//   TaskEditorPreviewData data = TaskEditorPreviewData::sample(now);
//   foundation::ProviderContainer container(data.overrides(recorder));
//   auto* editor = new TaskEditorScreen(container, data.forms.card.taskId, std::nullopt, this);
//
// UI thread only.
#pragma once

#include "app/features/tasks/presentation/editor/task_editor_writes.h"
#include "app/features/tasks/presentation/presets/task_forms_preview_data.h"

#include <memory>
#include <vector>

namespace halvoren {

struct TaskEditorPreviewData {
  TaskFormsPreviewData forms;

  static TaskEditorPreviewData sample(const foundation::DateTime& now);
  std::vector<foundation::Override> overrides(std::shared_ptr<TaskEditorWrites> writes = nullptr,
                                              std::shared_ptr<TaskTemplatesApi> templatesApi = nullptr) const;
};

}  // namespace halvoren
