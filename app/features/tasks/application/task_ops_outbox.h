// TaskOpsOutbox: the one way the task screens change tasks. For the signed-in user and the active workspace
// it forwards each change to the operation queue (TaskOpsProcessor), whose retry loop drains the queue to the
// server; it offers retry and discard of refused changes and three direct server calls that are not queued.
//
//   auto outbox = ref.watch(taskOpsOutboxProvider);
//   std::optional<QString> key = co_await outbox->createTask(TaskCreation{.title = u"Chairs"_s});
//   co_await outbox->changeStatus(*key, u"START"_s);
//
// The workspace and the user come from the session, never from the caller. Without a session (signed out,
// no user id yet, or between two builds) every call returns at once without effect: createTask gives none,
// loadActivity the empty page. Failures of the queue and of the direct calls (TasksException) reach the
// caller; a change the queue could not write is also told to the session's `notKept`. UI thread only; a call
// keeps what it needs alive, so the outbox may be replaced meanwhile.
#pragma once

#include "app/features/tasks/data/task_activity_page.h"
#include "app/features/tasks/data/task_creation.h"
#include "foundation/json/json.h"
#include "foundation/time/date_time.h"

#include "foundation/async/task.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

class TasksApi;
class SyncRetryLoop;
class TaskOpsProcessor;

class TaskOpsOutbox {
 public:
  // What one signed-in build holds: all or nothing.
  struct Session {
    std::shared_ptr<TaskOpsProcessor> processor;
    std::shared_ptr<TasksApi> api;
    std::shared_ptr<SyncRetryLoop> loop;
    QString workspaceId;
    qint64 userId = 0;
    // Told of each change the queue failed to write (the local database's failure or another): the change
    // was not kept. Empty: nobody is told beyond the caller.
    std::function<void(std::exception_ptr)> notKept;
  };

  TaskOpsOutbox() = default;
  explicit TaskOpsOutbox(std::shared_ptr<const Session> session) : session_(std::move(session)) {}

  bool isSignedIn() const { return session_ != nullptr; }
  // Ends the session's drain; later calls have no effect.
  void detach();

  QCoro::Task<std::optional<QString>> createTask(TaskCreation creation);
  QCoro::Task<> changeStatus(QString taskKey, QString action, std::optional<QString> comment = std::nullopt,
                             std::optional<QString> resultText = std::nullopt);
  QCoro::Task<> toggleChecklist(QString taskKey, QString itemKey, bool isDone);
  QCoro::Task<> reschedule(QString taskKey, foundation::DateTime dueAt);
  QCoro::Task<> delegate(QString taskKey, qint64 assigneeId);
  QCoro::Task<> updateTask(QString taskKey, foundation::Json patch);
  QCoro::Task<> replaceParticipants(QString taskKey, QList<qint64> coExecutorIds, QList<qint64> observerIds);
  QCoro::Task<> addChecklistItem(QString taskKey, QString title);
  QCoro::Task<> deleteChecklistItem(QString taskKey, QString itemKey);
  QCoro::Task<> deleteTask(QString taskKey);
  QCoro::Task<> moveStage(QString taskKey, std::optional<QString> boardRank, qint64 stageId);
  QCoro::Task<> replaceTags(QString taskKey, QList<qint64> tagIds);
  QCoro::Task<> cancelOp(QString opId);
  QCoro::Task<> retryOp(QString opId);

  QCoro::Task<TaskActivityPage> loadActivity(qint64 taskServerId,
                                             std::optional<QString> cursor = std::nullopt);
  QCoro::Task<std::optional<qint64>> ensureChat(qint64 taskServerId);
  QCoro::Task<> requestDueChange(qint64 taskServerId, foundation::DateTime proposedDueAt);

 private:
  std::shared_ptr<const Session> session_;
};

}  // namespace halvoren
