#include "app/features/tasks/application/tasks_realtime.h"

#include "foundation/json/lenient_json.h"

namespace halvoren {

bool isTaskSyncEvent(const QByteArray& publication) {
  const auto object = foundation::parseJsonObjectStrictly(publication);
  if (!object) return false;
  const auto event = object->find("event");
  return event != object->end() && event->is_string() && event->get_ref<const std::string&>() == "task.sync";
}

void TasksRealtime::listen(const foundation::Stream<QByteArray>& publications,
                           std::function<void()> onTaskSync) {
  subscription_ = publications.listen(
      [onTaskSync = std::move(onTaskSync)](const QByteArray& data) {
        if (isTaskSyncEvent(data)) onTaskSync();
      },
      [](std::exception_ptr) {});
}

}  // namespace halvoren
