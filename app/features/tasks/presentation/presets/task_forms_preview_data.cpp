#include "app/features/tasks/presentation/presets/task_forms_preview_data.h"

#include "app/features/tasks/application/task_people_providers.h"
#include "app/features/tasks/application/task_templates_providers.h"
#include "app/features/tasks/presentation/tasks_preview_data.h"

namespace halvoren {

using namespace Qt::StringLiterals;

TaskFormsPreviewData TaskFormsPreviewData::sample(const foundation::DateTime& now) {
  TaskFormsPreviewData data;
  data.card = TaskCardPreviewData::sample(now);
  data.members = {PickerPerson{.id = 17, .name = u"Anna Petrova"_s, .subtitle = u"Youth ministry"_s},
                  PickerPerson{.id = 23, .name = u"Boris Ivanov"_s, .subtitle = u"Worship team"_s},
                  PickerPerson{.id = 31, .name = u"Clara Smith"_s},
                  PickerPerson{.id = 42, .name = u"David Lee"_s, .subtitle = u"Deacon"_s},
                  PickerPerson{.id = 55, .name = u"Elena Sokolova"_s},
                  PickerPerson{.id = 64, .name = u"Felix Moor"_s}};
  return data;
}

std::vector<foundation::Override> TaskFormsPreviewData::overrides(
    std::shared_ptr<TaskTemplatesApi> templatesApi) const {
  // The card's overrides already serve its members as the directory and the assignee candidates.
  TaskCardPreviewData withMembers = card;
  withMembers.members = members;
  std::vector<foundation::Override> list = withMembers.overrides();
  if (templatesApi) list.push_back(taskTemplatesApiProvider.overrideWithValue(templatesApi));
  return list;
}

}  // namespace halvoren
