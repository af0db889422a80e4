// Sample rotations for looking at the rotation screens without a session: the gallery renders them from it,
// and their tests build the container from it (replacing the writes and the people sheets). Every provider
// the screens read is overridden: the rotation list, each rotation by id, the workspace's members, the
// task clock, the writes (which go nowhere) and the people sheets (which are dismissed at once).
//
//   DutyPreviewData data = DutyPreviewData::sample(now);
//   foundation::ProviderContainer container(data.overrides());
//   auto* card = new DutyTemplateCardScreen(container, data.duties.first().id, this);
//
// UI thread only.
#pragma once

#include "app/core/people/picker_person.h"
#include "app/features/tasks/domain/duty_template.h"
#include "app/features/tasks/presentation/duties/duty_writes.h"
#include "app/features/tasks/presentation/task_people_pickers.h"

#include "foundation/di/provider_container.h"
#include "foundation/reactive/stream.h"
#include "foundation/time/date_time.h"

#include <QtCore/QList>

#include <exception>
#include <memory>
#include <vector>

namespace halvoren {

struct DutyPreviewData {
  foundation::DateTime now;
  QList<DutyTemplate> duties;
  QList<PickerPerson> people;
  // When set, the list and every rotation fail to load with it.
  std::exception_ptr loadFailure;
  // While set and open, the list (and each rotation) stays loading; closing it fails the loads.
  std::shared_ptr<foundation::StreamController<int>> holdLoads;
  // How many times the list was asked for.
  std::shared_ptr<int> listLoads = std::make_shared<int>(0);

  // Four rotations: greeting guests (in turn, 3 people, weekly on Sunday), coffee after the service (one
  // assignee, weekly on Sunday), cleaning the hall (in turn, monthly on the 1st, paused) and the prayer
  // chain (in turn, every 2 days, nobody in the queue); five members.
  static DutyPreviewData sample(const foundation::DateTime& now);
  // `writes` and `pickers` replace the writes that go nowhere and the sheets that are dismissed at once.
  std::vector<foundation::Override> overrides(std::shared_ptr<DutyWrites> writes = nullptr,
                                              std::shared_ptr<TaskPeoplePickers> pickers = nullptr) const;
};

}  // namespace halvoren
