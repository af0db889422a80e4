#include "app/features/tasks/presentation/editor/task_editor_writes.h"

#include "app/features/tasks/application/task_ops_outbox.h"
#include "app/features/tasks/application/task_ops_outbox_providers.h"

namespace halvoren {

namespace {

class OutboxTaskEditorWrites : public TaskEditorWrites {
 public:
  explicit OutboxTaskEditorWrites(std::shared_ptr<TaskOpsOutbox> outbox) : outbox_(std::move(outbox)) {}

  QCoro::Task<std::optional<QString>> createTask(TaskCreation creation) override {
    if (!outbox_) co_return std::nullopt;
    co_return co_await outbox_->createTask(std::move(creation));
  }
  QCoro::Task<> addChecklistItem(QString taskKey, QString title) override {
    if (outbox_) co_await outbox_->addChecklistItem(taskKey, title);
  }
  QCoro::Task<> replaceTags(QString taskKey, QList<qint64> tagIds) override {
    if (outbox_) co_await outbox_->replaceTags(taskKey, tagIds);
  }
  QCoro::Task<> updateTask(QString taskKey, foundation::Json patch) override {
    if (outbox_) co_await outbox_->updateTask(taskKey, std::move(patch));
  }
  QCoro::Task<> delegate(QString taskKey, qint64 assigneeId) override {
    if (outbox_) co_await outbox_->delegate(taskKey, assigneeId);
  }
  QCoro::Task<> replaceParticipants(QString taskKey, QList<qint64> coExecutorIds,
                                    QList<qint64> observerIds) override {
    if (outbox_) co_await outbox_->replaceParticipants(taskKey, coExecutorIds, observerIds);
  }

 private:
  std::shared_ptr<TaskOpsOutbox> outbox_;
};

}  // namespace

std::shared_ptr<TaskEditorWrites> outboxTaskEditorWrites(std::shared_ptr<TaskOpsOutbox> outbox) {
  return std::make_shared<OutboxTaskEditorWrites>(std::move(outbox));
}

std::shared_ptr<TaskEditorWrites> buildTaskEditorWrites(foundation::Ref& ref) {
  return outboxTaskEditorWrites(ref.watch(taskOpsOutboxProvider));
}

const foundation::Provider<std::shared_ptr<TaskEditorWrites>> taskEditorWritesProvider =
    foundation::Provider<std::shared_ptr<TaskEditorWrites>>::autoDispose(
        QStringLiteral("taskEditorWritesProvider"), buildTaskEditorWrites);

}  // namespace halvoren
