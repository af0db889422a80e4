#include "app/features/tasks/presentation/editor/task_editor_preview_data.h"

namespace halvoren {

TaskEditorPreviewData TaskEditorPreviewData::sample(const foundation::DateTime& now) {
  return TaskEditorPreviewData{TaskFormsPreviewData::sample(now)};
}

std::vector<foundation::Override> TaskEditorPreviewData::overrides(
    std::shared_ptr<TaskEditorWrites> writes, std::shared_ptr<TaskTemplatesApi> templatesApi) const {
  std::vector<foundation::Override> list = forms.overrides(std::move(templatesApi));
  list.push_back(
      taskEditorWritesProvider.overrideWithValue(writes ? writes : outboxTaskEditorWrites(nullptr)));
  return list;
}

}  // namespace halvoren
