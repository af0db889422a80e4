#include "app/features/tasks/data/task_key_aliases.h"

#include <QtCore/QMutexLocker>

namespace halvoren {

namespace {

QString slot(const QString& workspaceId, const QString& key) { return workspaceId + u'\n' + key; }

}  // namespace

void TaskKeyAliases::add(const QString& workspaceId, const QString& oldKey, const QString& newKey,
                         qint64 serverId) {
  const QMutexLocker lock(&mutex_);
  byKey_.insert(slot(workspaceId, oldKey), Alias{newKey, serverId});
}

std::optional<TaskKeyAliases::Alias> TaskKeyAliases::find(const QString& workspaceId,
                                                          const QString& key) const {
  const QMutexLocker lock(&mutex_);
  const auto it = byKey_.constFind(slot(workspaceId, key));
  if (it == byKey_.cend()) return std::nullopt;
  return *it;
}

QString TaskKeyAliases::resolve(const QString& workspaceId, const QString& key) const {
  const std::optional<Alias> alias = find(workspaceId, key);
  return alias ? alias->key : key;
}

}  // namespace halvoren
