// GroupRoleManager: makes a person a leader of a group or removes them, through GroupsRepository, and after
// a success reloads what shows leaders: the group's roster and responsibles and the groups list. A refusal
// comes back as the GroupsException, never thrown; any other failure is thrown on.
//
//   std::optional<GroupsException> refused = co_await manager->addLeader(groupId, userId);
//
// Holds no state; groupRoleManagerProvider gives it, auto-disposed. UI thread only.
#pragma once

#include "app/features/groups/domain/groups_exception.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"

#include <memory>
#include <optional>

namespace halvoren {

class GroupsRepository;

class GroupRoleManager {
 public:
  explicit GroupRoleManager(foundation::ProviderContainer& container);

  QCoro::Task<std::optional<GroupsException>> addLeader(qint64 groupId, qint64 userId);
  QCoro::Task<std::optional<GroupsException>> removeLeader(qint64 groupId, qint64 userId);

 private:
  void changed(qint64 groupId);

  foundation::ProviderContainer* container_;
};

extern const foundation::Provider<std::shared_ptr<GroupRoleManager>> groupRoleManagerProvider;

}  // namespace halvoren
