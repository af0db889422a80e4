// What the task card and the screens around it read, per task local key: the task, its participants,
// checklist, direct subtasks and links; the whole subtask tree below a task; the unread count of the task's
// chat from the cached chat list; and the first page of the task's activity (from the server).
//
//   auto detail = ref.watch(taskCardDetailProvider(key));        // AsyncValue<std::optional<TaskDetail>>
//   auto tree = ref.watch(subtasksTreeProvider(key));            // AsyncValue<QList<SubtaskNode>>
//   auto unread = ref.watch(taskChatUnreadProvider(chatId));     // AsyncValue<int>
//
// Not signed in with a workspace, each stream gives its empty value once (no task, empty lists). The detail
// and the tree keep the pull sync and the realtime listener running while watched. A row that does not map
// is the provider's error; the stream goes on. All auto-dispose. UI thread only.
#pragma once

#include "app/core/storage/db/tables/app_task_links.h"
#include "app/core/storage/db/tables/app_task_participants.h"
#include "app/features/tasks/domain/subtask_tree.h"
#include "app/features/tasks/domain/task.h"
#include "app/features/tasks/domain/task_checklist_item.h"
#include "app/features/tasks/domain/task_detail.h"
#include "halvoren_api/model/tasks_models.h"

#include "foundation/di/family.h"
#include "foundation/di/future_provider.h"
#include "foundation/di/stream_provider.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

foundation::Stream<std::optional<TaskDetail>> watchTaskCardDetail(foundation::Ref& ref, const QString& key);
extern const foundation::StreamFamily<std::optional<TaskDetail>, QString> taskCardDetailProvider;

foundation::Stream<QList<TaskParticipantEntity>> watchTaskCardParticipants(foundation::Ref& ref,
                                                                           const QString& key);
extern const foundation::StreamFamily<QList<TaskParticipantEntity>, QString> taskCardParticipantsProvider;

foundation::Stream<QList<TaskChecklistItem>> watchTaskCardChecklist(foundation::Ref& ref, const QString& key);
extern const foundation::StreamFamily<QList<TaskChecklistItem>, QString> taskCardChecklistProvider;

foundation::Stream<QList<Task>> watchTaskCardSubtasks(foundation::Ref& ref, const QString& key);
extern const foundation::StreamFamily<QList<Task>, QString> taskCardSubtasksProvider;

foundation::Stream<QList<TaskLinkEntity>> watchTaskCardLinks(foundation::Ref& ref, const QString& key);
extern const foundation::StreamFamily<QList<TaskLinkEntity>, QString> taskCardLinksProvider;

foundation::Stream<QList<SubtaskNode>> watchSubtasksTree(foundation::Ref& ref, const QString& rootKey);
extern const foundation::StreamFamily<QList<SubtaskNode>, QString> subtasksTreeProvider;

// The `unreadCount` of the chat's cached row (a number, truncated); 0 for no row or a payload that does not
// hold one.
int chatUnreadFromPayload(const QString& payload);
foundation::Stream<int> watchTaskChatUnread(foundation::Ref& ref, const qint64& chatId);
extern const foundation::StreamFamily<int, qint64> taskChatUnreadProvider;

QCoro::Task<QList<api::TaskActivityResponse>> loadTaskActivity(foundation::Ref ref, qint64 serverTaskId);
extern const foundation::FutureFamily<QList<api::TaskActivityResponse>, qint64> taskActivityProvider;

}  // namespace halvoren
