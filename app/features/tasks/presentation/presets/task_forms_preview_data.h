// Sample data for looking at the preset screens and the task editor without a session: the gallery renders
// them from it and their tests build the container from it. It extends the task card's sample (task 42, its
// participants, project and tag names, two presets, the clock, the connectivity) with six workspace members
// as the member directory and the assignee candidates, and, when given, the templates API the presets
// controller talks to (a fake transport in tests).
//
//   TaskFormsPreviewData data = TaskFormsPreviewData::sample(now);
//   foundation::ProviderContainer container(data.overrides());
//   auto* presets = new TaskPresetsScreen(container, this);
//
// UI thread only.
#pragma once

#include "app/core/people/picker_person.h"
#include "app/features/tasks/data/task_templates_api.h"
#include "app/features/tasks/presentation/task_card_preview_data.h"

#include <QtCore/QList>

#include <memory>
#include <vector>

namespace halvoren {

struct TaskFormsPreviewData {
  TaskCardPreviewData card;
  QList<PickerPerson> members;

  // The card's sample plus members 17, 23, 31, 42 (the user), 55 and 64.
  static TaskFormsPreviewData sample(const foundation::DateTime& now);
  std::vector<foundation::Override> overrides(std::shared_ptr<TaskTemplatesApi> templatesApi = nullptr) const;
};

}  // namespace halvoren
