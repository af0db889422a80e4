// A recorder of the task screens' writes for their tests: every call is logged as one line ("create Chairs",
// "add l:new Coffee", "tags l:new 1,2", "status s:42 DEFER", …); createTask answers with `createdKey` and
// ensureChat with the next of `chatAnswers` (none when they run out); `failCreate` makes createTask throw and
// `failPeople` makes delegate throw; loadActivity answers with the next of `activityPages`.
//
// Tests and the gallery only. UI thread.
#pragma once

#include "app/features/tasks/presentation/task_screen_writes.h"

#include <QtCore/QStringList>

#include <stdexcept>

namespace halvoren::testing {

class RecordingTaskWrites : public TaskScreenWrites {
 public:
  QCoro::Task<std::optional<QString>> createTask(TaskCreation creation) override {
    creations.append(creation);
    calls << QStringLiteral("create ") + creation.title;
    if (failCreate) throw std::runtime_error("refused");
    co_return createdKey;
  }
  QCoro::Task<> changeStatus(QString taskKey, QString action, std::optional<QString> comment,
                             std::optional<QString> resultText) override {
    QString line = QStringLiteral("status ") + taskKey + u' ' + action;
    if (comment) line += QStringLiteral(" comment=") + *comment;
    if (resultText) line += QStringLiteral(" result=") + *resultText;
    calls << line;
    co_return;
  }
  QCoro::Task<> toggleChecklist(QString taskKey, QString itemKey, bool isDone) override {
    calls << QStringLiteral("toggle ") + taskKey + u' ' + itemKey +
                 (isDone ? QStringLiteral(" done") : QStringLiteral(" open"));
    co_return;
  }
  QCoro::Task<> addChecklistItem(QString taskKey, QString title) override {
    calls << QStringLiteral("add ") + taskKey + u' ' + title;
    co_return;
  }
  QCoro::Task<> deleteChecklistItem(QString taskKey, QString itemKey) override {
    calls << QStringLiteral("remove-item ") + taskKey + u' ' + itemKey;
    co_return;
  }
  QCoro::Task<> replaceTags(QString taskKey, QList<qint64> tagIds) override {
    QStringList ids;
    for (qint64 id : tagIds) ids << QString::number(id);
    calls << QStringLiteral("tags ") + taskKey + u' ' + ids.join(u',');
    co_return;
  }
  QCoro::Task<> deleteTask(QString taskKey) override {
    calls << QStringLiteral("delete ") + taskKey;
    co_return;
  }
  QCoro::Task<> delegate(QString taskKey, qint64 assigneeId) override {
    calls << QStringLiteral("delegate ") + taskKey + u' ' + QString::number(assigneeId);
    if (failPeople) throw std::runtime_error("refused");
    co_return;
  }
  QCoro::Task<> replaceParticipants(QString taskKey, QList<qint64> helperIds,
                                    QList<qint64> watcherIds) override {
    const auto joined = [](const QList<qint64>& ids) {
      QStringList texts;
      for (qint64 id : ids) texts << QString::number(id);
      return texts.join(u',');
    };
    calls << QStringLiteral("participants ") + taskKey + QStringLiteral(" helpers=") + joined(helperIds) +
                 QStringLiteral(" watchers=") + joined(watcherIds);
    co_return;
  }
  QCoro::Task<TaskActivityPage> loadActivity(qint64 taskServerId, std::optional<QString> cursor) override {
    calls << QStringLiteral("activity ") + QString::number(taskServerId) + u' ' +
                 cursor.value_or(QStringLiteral("-"));
    if (activityPages.isEmpty()) co_return TaskActivityPage{};
    co_return activityPages.takeFirst();
  }
  QCoro::Task<std::optional<qint64>> ensureChat(qint64 taskServerId) override {
    calls << QStringLiteral("ensure-chat ") + QString::number(taskServerId);
    if (chatAnswers.isEmpty()) co_return std::nullopt;
    co_return chatAnswers.takeFirst();
  }

  QStringList calls;
  QList<TaskCreation> creations;
  std::optional<QString> createdKey = QStringLiteral("l:new");
  QList<std::optional<qint64>> chatAnswers;
  bool failCreate = false;
  bool failPeople = false;
  QList<TaskActivityPage> activityPages;
};

}  // namespace halvoren::testing
