// TaskKeyAliases: the "l:" keys of tasks and checklist items created on this device that the server has
// acknowledged, each with the server key and id it took. A screen keeps the key the queue handed it at
// creation (the create sheet adds the preset's items and tags under it right after; a task's screen ticks an
// item it has just added); once the reply has re-keyed the task or the item, a change queued under the old
// key must still reach it, so the queue resolves keys through this. Local keys are unique across both kinds.
//
//   aliases->add(u"7"_s, u"l:ab"_s, u"s:42"_s, 42);     // by the acknowledgement, in its transaction
//   aliases->resolve(u"7"_s, u"l:ab"_s);                // "s:42"
//
// Thread-safe: written on the database thread, read there and on the UI thread. Kept in memory for the
// queue's lifetime (after a restart no screen holds an old key).
#pragma once

#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

class TaskKeyAliases {
 public:
  struct Alias {
    QString key;
    qint64 serverId = 0;
  };

  void add(const QString& workspaceId, const QString& oldKey, const QString& newKey, qint64 serverId);
  std::optional<Alias> find(const QString& workspaceId, const QString& key) const;
  // The key the task has now: `key` itself unless it was re-keyed.
  QString resolve(const QString& workspaceId, const QString& key) const;

 private:
  mutable QMutex mutex_;
  QHash<QString, Alias> byKey_;  // by workspace and old key
};

}  // namespace halvoren
