#include "app/features/tasks/application/task_card_providers.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/storage/db/daos/chat/chat_providers.h"
#include "app/core/storage/db/daos/chat/chats_dao.h"
#include "app/features/tasks/application/task_ops_outbox_providers.h"
#include "app/features/tasks/application/tasks_read_context.h"
#include "app/features/tasks/application/tasks_session.h"
#include "app/features/tasks/application/tasks_sync_providers.h"
#include "app/features/tasks/data/tasks_providers.h"
#include "foundation/json/json.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace halvoren {
foundation::Stream<std::optional<TaskDetail>> watchTaskCardDetail(foundation::Ref& ref, const QString& key) {
  ref.watch(tasksSyncServiceProvider);
  ref.watch(tasksRealtimeProvider);
  const auto ws = watchTaskWorkspace(ref);
  if (!ws) return taskSessionlessValue(std::optional<TaskDetail>{});
  return ref.watch(tasksRepositoryProvider)->watchTaskDetail(*ws, key);
}

foundation::Stream<QList<TaskParticipantEntity>> watchTaskCardParticipants(foundation::Ref& ref,
                                                                           const QString& key) {
  const auto ws = watchTaskWorkspace(ref);
  if (!ws) return taskSessionlessValue(QList<TaskParticipantEntity>{});
  return ref.watch(tasksRepositoryProvider)->watchParticipants(*ws, key);
}

foundation::Stream<QList<TaskChecklistItem>> watchTaskCardChecklist(foundation::Ref& ref,
                                                                    const QString& key) {
  const auto ws = watchTaskWorkspace(ref);
  if (!ws) return taskSessionlessValue(QList<TaskChecklistItem>{});
  return ref.watch(tasksRepositoryProvider)->watchChecklist(*ws, key);
}

foundation::Stream<QList<Task>> watchTaskCardSubtasks(foundation::Ref& ref, const QString& key) {
  const auto ws = watchTaskWorkspace(ref);
  if (!ws) return taskSessionlessValue(QList<Task>{});
  return ref.watch(tasksRepositoryProvider)->watchSubtasks(*ws, key);
}

foundation::Stream<QList<TaskLinkEntity>> watchTaskCardLinks(foundation::Ref& ref, const QString& key) {
  const auto ws = watchTaskWorkspace(ref);
  if (!ws) return taskSessionlessValue(QList<TaskLinkEntity>{});
  return ref.watch(tasksRepositoryProvider)->watchLinks(*ws, key);
}

foundation::Stream<QList<SubtaskNode>> watchSubtasksTree(foundation::Ref& ref, const QString& rootKey) {
  ref.watch(tasksSyncServiceProvider);
  ref.watch(tasksRealtimeProvider);
  const auto ws = watchTaskWorkspace(ref);
  if (!ws) return taskSessionlessValue(QList<SubtaskNode>{});
  return ref.watch(tasksRepositoryProvider)->watchAllLive(*ws).map([rootKey](const QList<Task>& tasks) {
    return buildSubtaskTree(tasks, rootKey);
  });
}

int chatUnreadFromPayload(const QString& payload) {
  try {
    const foundation::Json json = foundation::parseJson(payload.toUtf8());
    if (!json.is_object()) return 0;
    const auto count = json.find("unreadCount");
    if (count == json.end() || !count->is_number()) return 0;
    if (count->is_number_integer()) return static_cast<int>(count->get<qint64>());
    const double value = std::trunc(count->get<double>());
    if (!std::isfinite(value)) return 0;
    return static_cast<int>(
        std::clamp(value, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
  } catch (const std::exception&) {
    return 0;
  }
}

foundation::Stream<int> watchTaskChatUnread(foundation::Ref& ref, const qint64& chatId) {
  return ref.watch(chatsDaoProvider)->watchAll().map([chatId](const QList<ChatListEntity>& rows) {
    for (const ChatListEntity& row : rows) {
      if (row.id == chatId) return chatUnreadFromPayload(row.payload);
    }
    return 0;
  });
}

QCoro::Task<QList<api::TaskActivityResponse>> loadTaskActivity(foundation::Ref ref, qint64 serverTaskId) {
  auto outbox = ref.watch(taskOpsOutboxProvider);
  const TaskActivityPage page = co_await outbox->loadActivity(serverTaskId);
  co_return page.items;
}

const foundation::StreamFamily<std::optional<TaskDetail>, QString> taskCardDetailProvider =
    foundation::StreamFamily<std::optional<TaskDetail>, QString>::autoDispose(
        QStringLiteral("taskCardDetailProvider"), watchTaskCardDetail);

const foundation::StreamFamily<QList<TaskParticipantEntity>, QString> taskCardParticipantsProvider =
    foundation::StreamFamily<QList<TaskParticipantEntity>, QString>::autoDispose(
        QStringLiteral("taskCardParticipantsProvider"), watchTaskCardParticipants);

const foundation::StreamFamily<QList<TaskChecklistItem>, QString> taskCardChecklistProvider =
    foundation::StreamFamily<QList<TaskChecklistItem>, QString>::autoDispose(
        QStringLiteral("taskCardChecklistProvider"), watchTaskCardChecklist);

const foundation::StreamFamily<QList<Task>, QString> taskCardSubtasksProvider =
    foundation::StreamFamily<QList<Task>, QString>::autoDispose(QStringLiteral("taskCardSubtasksProvider"),
                                                                watchTaskCardSubtasks);

const foundation::StreamFamily<QList<TaskLinkEntity>, QString> taskCardLinksProvider =
    foundation::StreamFamily<QList<TaskLinkEntity>, QString>::autoDispose(
        QStringLiteral("taskCardLinksProvider"), watchTaskCardLinks);

const foundation::StreamFamily<QList<SubtaskNode>, QString> subtasksTreeProvider =
    foundation::StreamFamily<QList<SubtaskNode>, QString>::autoDispose(QStringLiteral("subtasksTreeProvider"),
                                                                       watchSubtasksTree);

const foundation::StreamFamily<int, qint64> taskChatUnreadProvider =
    foundation::StreamFamily<int, qint64>::autoDispose(QStringLiteral("taskChatUnreadProvider"),
                                                       watchTaskChatUnread);

const foundation::FutureFamily<QList<api::TaskActivityResponse>, qint64> taskActivityProvider =
    foundation::FutureFamily<QList<api::TaskActivityResponse>, qint64>::autoDispose(
        QStringLiteral("taskActivityProvider"), loadTaskActivity);

}  // namespace halvoren
