#include "app/features/tasks/application/tasks_realtime.h"

#include "foundation/json/json.h"

namespace halvoren {

bool isTaskSyncEvent(const foundation::CentrifugoPublication& publication) {
  const foundation::Json& data = publication.json();
  if (!data.is_object()) return false;
  const auto event = data.find("event");
  return event != data.end() && event->is_string() && event->get_ref<const std::string&>() == "task.sync";
}

void TasksRealtime::listen(const foundation::Stream<foundation::CentrifugoPublication>& publications,
                           std::function<void()> onTaskSync) {
  subscription_ = publications.listen(
      [onTaskSync = std::move(onTaskSync)](const foundation::CentrifugoPublication& publication) {
        if (isTaskSyncEvent(publication)) onTaskSync();
      },
      [](std::exception_ptr) {});
}

}  // namespace halvoren
