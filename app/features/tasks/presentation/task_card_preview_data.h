// Sample data for looking at the task card and the quick create sheet without a session: the gallery renders
// them from it, and their tests build the container from it (replacing the writes with a recorder). Every
// provider the two screens read is overridden: the task's detail, participants, checklist, subtasks, links
// and history, the member directory and candidates, the signed-in user, the project and tag names, the task
// clock, the connectivity, the chat's unread count, the presets and the permission to manage them. Writes go
// nowhere; opening a chat does nothing.
//
//   TaskCardPreviewData data = TaskCardPreviewData::sample(now);
//   foundation::ProviderContainer container(data.overrides());
//   auto* card = new TaskCardScreen(container, data.taskId, this);
//
// UI thread only.
#pragma once

#include "app/core/people/picker_person.h"
#include "app/core/storage/db/tables/app_task_links.h"
#include "app/core/storage/db/tables/app_task_participants.h"
#include "app/features/tasks/domain/task.h"
#include "app/features/tasks/domain/task_checklist_item.h"
#include "app/features/tasks/domain/task_detail.h"
#include "app/features/tasks/domain/task_preset.h"
#include "app/features/tasks/presentation/task_screen_writes.h"
#include "halvoren_api/model/tasks_models.h"

#include "foundation/di/provider_container.h"
#include "foundation/reactive/stream.h"
#include "foundation/time/date_time.h"

#include <QtCore/QHash>
#include <QtCore/QList>

#include <memory>
#include <optional>
#include <vector>

namespace halvoren {

struct TaskCardPreviewData {
  foundation::DateTime now;
  qint64 taskId = 0;
  // None: the task is not stored.
  std::optional<TaskDetail> detail;
  // When set, the task's detail comes from this stream instead (a test that changes the task, or one that
  // never answers).
  std::optional<foundation::Stream<std::optional<TaskDetail>>> detailStream;
  QList<TaskParticipantEntity> participants;
  QList<TaskChecklistItem> checklist;
  QList<Task> subtasks;
  QList<TaskLinkEntity> links;
  QList<api::TaskActivityResponse> activity;
  // When set, the history is read from here at each load instead (a test whose history grows on a pull).
  std::shared_ptr<QList<api::TaskActivityResponse>> activitySource;
  QHash<qint64, QString> projectNames;
  QHash<qint64, QString> tagNames;
  int chatUnread = 0;
  bool online = true;
  QList<TaskPreset> presets;
  bool canManagePresets = false;
  // The workspace's members (the member directory and the people pickers) and the signed-in user.
  QList<PickerPerson> members;
  std::optional<qint64> currentUserId;

  // Task 42, in progress and due tomorrow, assigned to the user (who is also its author), with a checklist
  // of 5 items (2 done), 2 subtasks, a chat with 3 unread messages, a project, two tags and 3 history
  // entries; two presets; four members. `language` "ru" gives the same in Russian.
  static TaskCardPreviewData sample(const foundation::DateTime& now, const QString& language = QString());
  // `writes` and `openChat` replace the writes that go nowhere and the chat opener that does nothing.
  std::vector<foundation::Override> overrides(std::shared_ptr<TaskScreenWrites> writes = nullptr,
                                              TaskChatOpener openChat = {}) const;
};

}  // namespace halvoren
