// A recorder of the task editor's writes for its tests: every call is logged as one line ("create Chairs",
// "add l:new Coffee", "tags l:new 1,2", "update s:42 {"title":"x"}", "delegate s:42 17",
// "participants s:42 17|23"); createTask answers with `createdKey`; `failAddAt` makes the n-th
// addChecklistItem (counting from 1) throw once, `failDelegateOnce` the next delegate.
//
// Tests only. UI thread.
#pragma once

#include "app/features/tasks/presentation/editor/task_editor_writes.h"

#include "foundation/json/json.h"

#include <QtCore/QStringList>

#include <stdexcept>

namespace halvoren::testing {

class RecordingTaskEditorWrites : public TaskEditorWrites {
 public:
  QCoro::Task<std::optional<QString>> createTask(TaskCreation creation) override {
    creations.append(creation);
    calls << QStringLiteral("create ") + creation.title;
    co_return createdKey;
  }
  QCoro::Task<> addChecklistItem(QString taskKey, QString title) override {
    ++adds;
    if (failAddAt == adds) {
      failAddAt = 0;
      throw std::runtime_error("refused");
    }
    calls << QStringLiteral("add ") + taskKey + u' ' + title;
    co_return;
  }
  QCoro::Task<> replaceTags(QString taskKey, QList<qint64> tagIds) override {
    calls << QStringLiteral("tags ") + taskKey + u' ' + ids(tagIds);
    co_return;
  }
  QCoro::Task<> updateTask(QString taskKey, foundation::Json patch) override {
    calls << QStringLiteral("update ") + taskKey + u' ' + QString::fromUtf8(foundation::dumpJson(patch));
    co_return;
  }
  QCoro::Task<> delegate(QString taskKey, qint64 assigneeId) override {
    if (failDelegateOnce) {
      failDelegateOnce = false;
      throw std::runtime_error("refused");
    }
    calls << QStringLiteral("delegate ") + taskKey + u' ' + QString::number(assigneeId);
    co_return;
  }
  QCoro::Task<> replaceParticipants(QString taskKey, QList<qint64> coExecutorIds,
                                    QList<qint64> observerIds) override {
    calls << QStringLiteral("participants ") + taskKey + u' ' + ids(coExecutorIds) + u'|' + ids(observerIds);
    co_return;
  }

  static QString ids(const QList<qint64>& list) {
    QStringList parts;
    for (qint64 id : list) parts << QString::number(id);
    return parts.join(u',');
  }

  QStringList calls;
  QList<TaskCreation> creations;
  std::optional<QString> createdKey = QStringLiteral("l:new");
  int failAddAt = 0;
  bool failDelegateOnce = false;
  int adds = 0;
};

}  // namespace halvoren::testing
