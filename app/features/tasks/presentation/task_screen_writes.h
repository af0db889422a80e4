// TaskScreenWrites: the task changes that the card and the create sheet make, as one small port. The app's
// implementation forwards each call to the session's TaskOpsOutbox (queued, applied locally at once); tests
// override taskScreenWritesProvider with a recorder. TaskChatOpener opens a task's discussion chat.
//
//   auto writes = scope.read(taskScreenWritesProvider);
//   std::optional<QString> key = co_await writes->createTask(creation);
//   if (key) co_await writes->addChecklistItem(*key, u"Chairs"_s);
//
// Without an outbox (signed out, previews) every call returns at once: createTask and ensureChat give none.
// Failures of the outbox reach the caller. UI thread only.
#pragma once

#include "app/features/tasks/application/task_ops_outbox.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace halvoren {

class TaskScreenWrites {
 public:
  virtual ~TaskScreenWrites() = default;

  virtual QCoro::Task<std::optional<QString>> createTask(TaskCreation creation) = 0;
  virtual QCoro::Task<> changeStatus(QString taskKey, QString action, std::optional<QString> comment,
                                     std::optional<QString> resultText) = 0;
  virtual QCoro::Task<> toggleChecklist(QString taskKey, QString itemKey, bool isDone) = 0;
  virtual QCoro::Task<> addChecklistItem(QString taskKey, QString title) = 0;
  virtual QCoro::Task<> deleteChecklistItem(QString taskKey, QString itemKey) = 0;
  virtual QCoro::Task<> replaceTags(QString taskKey, QList<qint64> tagIds) = 0;
  virtual QCoro::Task<> deleteTask(QString taskKey) = 0;
  virtual QCoro::Task<> delegate(QString taskKey, qint64 assigneeId) = 0;
  virtual QCoro::Task<> replaceParticipants(QString taskKey, QList<qint64> helperIds,
                                            QList<qint64> watcherIds) = 0;
  // Direct server requests, not queued: one page of the task's history (50 entries after `cursor`)…
  virtual QCoro::Task<TaskActivityPage> loadActivity(qint64 taskServerId, std::optional<QString> cursor) = 0;
  // … and the chat id, or none while the server has not made one.
  virtual QCoro::Task<std::optional<qint64>> ensureChat(qint64 taskServerId) = 0;
};

// Forwards to `outbox`; a null outbox makes every call a no-op.
std::shared_ptr<TaskScreenWrites> outboxTaskScreenWrites(std::shared_ptr<TaskOpsOutbox> outbox);

std::shared_ptr<TaskScreenWrites> buildTaskScreenWrites(foundation::Ref& ref);
extern const foundation::Provider<std::shared_ptr<TaskScreenWrites>> taskScreenWritesProvider;

// Opens the chat `chatId` of a task titled `title` from `context`.
using TaskChatOpener = std::function<void(QWidget* context, qint64 chatId, QString title)>;
TaskChatOpener buildTaskChatOpener(foundation::Ref& ref);
extern const foundation::Provider<TaskChatOpener> taskChatOpenerProvider;

// Whether the device is online (the connectivity status says so); the discussion may be started only then.
bool computeTaskScreensOnline(foundation::Ref& ref);
extern const foundation::Provider<bool> taskScreensOnlineProvider;

}  // namespace halvoren
