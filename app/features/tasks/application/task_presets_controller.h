// TaskPresetsController: creates, changes, renames and deletes the workspace's task presets on the server
// (task templates without recurrence); after each success the preset list is read again.
//
//   auto presets = ref.read(taskPresetsControllerProvider);
//   const qint64 id = co_await presets->create(draft);
//   co_await presets->update(id, shownPreset, editedDraft);   // only the changed fields; none: no request
//
// Failures of the server (TasksException) reach the caller and leave the list as it was. buildPresetPatch is
// the body of an update: a JSON object of the changed fields in a fixed order, where null clears a field.
// Holds only the container; UI thread only.
#pragma once

#include "app/features/tasks/domain/task_preset.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"
#include "foundation/json/json.h"

#include <memory>

namespace halvoren::foundation {
class ProviderContainer;
}

namespace halvoren {

class TaskPresetsController {
 public:
  explicit TaskPresetsController(foundation::ProviderContainer& container) : container_(&container) {}

  static foundation::Json buildPresetPatch(const TaskPreset& preset, const TaskPresetDraft& draft);

  QCoro::Task<qint64> create(TaskPresetDraft draft);
  QCoro::Task<> update(qint64 presetId, TaskPreset preset, TaskPresetDraft draft);
  QCoro::Task<> rename(qint64 presetId, QString title);
  QCoro::Task<> remove(qint64 presetId);

 private:
  void invalidateList() const;

  foundation::ProviderContainer* container_;
};

extern const foundation::Provider<std::shared_ptr<TaskPresetsController>> taskPresetsControllerProvider;

}  // namespace halvoren
