// loadTeamItem: one team item by id (a group, a ministry) as its page reads it: the local mirror's copy first
// while the user is signed in to a workspace, else (no copy, an unreadable mirror, no workspace) the server's.
// teamCacheWorkspace is the workspace the mirror is read for.
//
//   const std::optional<QString> workspace = teamCacheWorkspace(ref);
//   auto load = loadTeamItem<Ministry>(workspace, [repository, id](QString ws) {
//     return repository->getCached(std::move(ws), id);
//   }, [repository, id] { return repository->getMinistry(id); });
//   co_return co_await std::move(load);       // no temporary of the call spans the suspension
//
// UI thread; the functions are called at once and their tasks awaited in turn.
#pragma once

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

namespace halvoren {

namespace foundation {
class Ref;
}

// The signed-in session's workspace; none while signed out or without a workspace.
std::optional<QString> teamCacheWorkspace(const foundation::Ref& ref);

template <typename Item>
QCoro::Task<Item> loadTeamItem(std::optional<QString> workspace,
                               std::function<QCoro::Task<std::optional<Item>>(QString)> cached,
                               std::function<QCoro::Task<Item>()> fetch) {
  if (workspace) {
    std::optional<Item> copy;
    try {
      auto read = cached(std::move(*workspace));
      copy = co_await std::move(read);
    } catch (...) {
      // An unreadable mirror is no answer: the server has the item.
    }
    if (copy) co_return std::move(*copy);
  }
  auto fetched = fetch();
  co_return co_await std::move(fetched);
}

}  // namespace halvoren
