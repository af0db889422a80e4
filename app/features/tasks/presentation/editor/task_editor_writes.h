// TaskEditorWrites: the task changes the full editor makes, as one small port. The app's implementation
// forwards each call to the session's TaskOpsOutbox (queued, applied locally at once); tests override
// taskEditorWritesProvider with a recorder.
//
//   auto writes = scope.read(taskEditorWritesProvider);
//   co_await writes->updateTask(u"s:42"_s, foundation::Json{{"title", "Chairs"}});
//
// Without an outbox (signed out, previews) every call returns at once and createTask gives none. Failures
// of the outbox reach the caller. UI thread only.
#pragma once

#include "app/features/tasks/data/task_creation.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"
#include "foundation/json/json.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

class TaskOpsOutbox;

class TaskEditorWrites {
 public:
  virtual ~TaskEditorWrites() = default;

  virtual QCoro::Task<std::optional<QString>> createTask(TaskCreation creation) = 0;
  virtual QCoro::Task<> addChecklistItem(QString taskKey, QString title) = 0;
  virtual QCoro::Task<> replaceTags(QString taskKey, QList<qint64> tagIds) = 0;
  virtual QCoro::Task<> updateTask(QString taskKey, foundation::Json patch) = 0;
  virtual QCoro::Task<> delegate(QString taskKey, qint64 assigneeId) = 0;
  virtual QCoro::Task<> replaceParticipants(QString taskKey, QList<qint64> coExecutorIds,
                                            QList<qint64> observerIds) = 0;
};

// Forwards to `outbox`; a null outbox makes every call a no-op.
std::shared_ptr<TaskEditorWrites> outboxTaskEditorWrites(std::shared_ptr<TaskOpsOutbox> outbox);

std::shared_ptr<TaskEditorWrites> buildTaskEditorWrites(foundation::Ref& ref);
extern const foundation::Provider<std::shared_ptr<TaskEditorWrites>> taskEditorWritesProvider;

}  // namespace halvoren
