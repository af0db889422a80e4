#include "app/features/tasks/presentation/task_screen_writes.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/offline/connectivity_providers.h"
#include "app/features/tasks/application/task_ops_outbox_providers.h"
#include "app/features/tasks/presentation/task_row_action_runner.h"

#include "foundation/async/spawn.h"

namespace halvoren {

namespace {

class OutboxTaskScreenWrites : public TaskScreenWrites {
 public:
  explicit OutboxTaskScreenWrites(std::shared_ptr<TaskOpsOutbox> outbox) : outbox_(std::move(outbox)) {}

  QCoro::Task<std::optional<QString>> createTask(TaskCreation creation) override {
    if (!outbox_) co_return std::nullopt;
    co_return co_await outbox_->createTask(std::move(creation));
  }
  QCoro::Task<> changeStatus(QString taskKey, QString action, std::optional<QString> comment,
                             std::optional<QString> resultText) override {
    if (outbox_) co_await outbox_->changeStatus(taskKey, action, comment, resultText);
  }
  QCoro::Task<> toggleChecklist(QString taskKey, QString itemKey, bool isDone) override {
    if (outbox_) co_await outbox_->toggleChecklist(taskKey, itemKey, isDone);
  }
  QCoro::Task<> addChecklistItem(QString taskKey, QString title) override {
    if (outbox_) co_await outbox_->addChecklistItem(taskKey, title);
  }
  QCoro::Task<> deleteChecklistItem(QString taskKey, QString itemKey) override {
    if (outbox_) co_await outbox_->deleteChecklistItem(taskKey, itemKey);
  }
  QCoro::Task<> replaceTags(QString taskKey, QList<qint64> tagIds) override {
    if (outbox_) co_await outbox_->replaceTags(taskKey, tagIds);
  }
  QCoro::Task<> deleteTask(QString taskKey) override {
    if (outbox_) co_await outbox_->deleteTask(taskKey);
  }
  QCoro::Task<> delegate(QString taskKey, qint64 assigneeId) override {
    if (outbox_) co_await outbox_->delegate(taskKey, assigneeId);
  }
  QCoro::Task<> replaceParticipants(QString taskKey, QList<qint64> helperIds,
                                    QList<qint64> watcherIds) override {
    if (outbox_) co_await outbox_->replaceParticipants(taskKey, helperIds, watcherIds);
  }
  QCoro::Task<TaskActivityPage> loadActivity(qint64 taskServerId, std::optional<QString> cursor) override {
    if (!outbox_) co_return TaskActivityPage{};
    co_return co_await outbox_->loadActivity(taskServerId, cursor);
  }
  QCoro::Task<std::optional<qint64>> ensureChat(qint64 taskServerId) override {
    if (!outbox_) co_return std::nullopt;
    co_return co_await outbox_->ensureChat(taskServerId);
  }

 private:
  std::shared_ptr<TaskOpsOutbox> outbox_;
};

QCoro::Task<> openTaskChatLocation(foundation::ProviderContainer* container, QPointer<QWidget> context,
                                   qint64 chatId) {
  if (!context) co_return;
  co_await adaptivePush(*container, context, AppRoutes::chatPath(chatId));
}

}  // namespace

std::shared_ptr<TaskScreenWrites> outboxTaskScreenWrites(std::shared_ptr<TaskOpsOutbox> outbox) {
  return std::make_shared<OutboxTaskScreenWrites>(std::move(outbox));
}

std::shared_ptr<TaskScreenWrites> buildTaskScreenWrites(foundation::Ref& ref) {
  return outboxTaskScreenWrites(ref.watch(taskOpsOutboxProvider));
}

TaskChatOpener buildTaskChatOpener(foundation::Ref& ref) {
  foundation::ProviderContainer* container = &ref.container();
  return [container](QWidget* context, qint64 chatId, QString) {
    foundation::spawn(openTaskChatLocation(container, QPointer<QWidget>(context), chatId), kTasksUiArea);
  };
}

bool computeTaskScreensOnline(foundation::Ref& ref) {
  return ref.watch(connectivityControllerProvider) == ConnectivityStatus::online;
}

const foundation::Provider<std::shared_ptr<TaskScreenWrites>> taskScreenWritesProvider =
    foundation::Provider<std::shared_ptr<TaskScreenWrites>>::autoDispose(
        QStringLiteral("taskScreenWritesProvider"), buildTaskScreenWrites);

const foundation::Provider<TaskChatOpener> taskChatOpenerProvider =
    foundation::Provider<TaskChatOpener>::autoDispose(QStringLiteral("taskChatOpenerProvider"),
                                                      buildTaskChatOpener);

const foundation::Provider<bool> taskScreensOnlineProvider = foundation::Provider<bool>::autoDispose(
    QStringLiteral("taskScreensOnlineProvider"), computeTaskScreensOnline);

}  // namespace halvoren
