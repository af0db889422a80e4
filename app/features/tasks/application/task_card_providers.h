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

#include "app/core/storage/db/app_database.h"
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
inline const auto taskCardDetailProvider =
    foundation::StreamFamily<std::optional<TaskDetail>, QString>::autoDispose(
        QStringLiteral("taskCardDetailProvider"), watchTaskCardDetail);

foundation::Stream<QList<TaskParticipantEntity>> watchTaskCardParticipants(foundation::Ref& ref,
                                                                           const QString& key);
inline const auto taskCardParticipantsProvider =
    foundation::StreamFamily<QList<TaskParticipantEntity>, QString>::autoDispose(
        QStringLiteral("taskCardParticipantsProvider"), watchTaskCardParticipants);

foundation::Stream<QList<TaskChecklistItem>> watchTaskCardChecklist(foundation::Ref& ref, const QString& key);
inline const auto taskCardChecklistProvider =
    foundation::StreamFamily<QList<TaskChecklistItem>, QString>::autoDispose(
        QStringLiteral("taskCardChecklistProvider"), watchTaskCardChecklist);

foundation::Stream<QList<Task>> watchTaskCardSubtasks(foundation::Ref& ref, const QString& key);
inline const auto taskCardSubtasksProvider = foundation::StreamFamily<QList<Task>, QString>::autoDispose(
    QStringLiteral("taskCardSubtasksProvider"), watchTaskCardSubtasks);

foundation::Stream<QList<TaskLinkEntity>> watchTaskCardLinks(foundation::Ref& ref, const QString& key);
inline const auto taskCardLinksProvider =
    foundation::StreamFamily<QList<TaskLinkEntity>, QString>::autoDispose(
        QStringLiteral("taskCardLinksProvider"), watchTaskCardLinks);

foundation::Stream<QList<SubtaskNode>> watchSubtasksTree(foundation::Ref& ref, const QString& rootKey);
inline const auto subtasksTreeProvider = foundation::StreamFamily<QList<SubtaskNode>, QString>::autoDispose(
    QStringLiteral("subtasksTreeProvider"), watchSubtasksTree);

// The `unreadCount` of the chat's cached row (a number, truncated); 0 for no row or a payload that does not
// hold one.
int chatUnreadFromPayload(const QString& payload);
foundation::Stream<int> watchTaskChatUnread(foundation::Ref& ref, const qint64& chatId);
inline const auto taskChatUnreadProvider = foundation::StreamFamily<int, qint64>::autoDispose(
    QStringLiteral("taskChatUnreadProvider"), watchTaskChatUnread);

QCoro::Task<QList<api::TaskActivityResponse>> loadTaskActivity(foundation::Ref ref, qint64 serverTaskId);
inline const auto taskActivityProvider =
    foundation::FutureFamily<QList<api::TaskActivityResponse>, qint64>::autoDispose(
        QStringLiteral("taskActivityProvider"), loadTaskActivity);

}  // namespace halvoren
