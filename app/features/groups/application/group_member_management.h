// GroupMemberManager: removes and adds a group's members. On success it marks stale, in this order, the
// group's roster, its chats and the groups list, so that every screen showing them reloads; a refusal is
// returned (never thrown) and marks nothing stale. Other errors propagate.
//
//   std::optional<GroupsException> refused = co_await manager->removeMember(groupId, userId);
//   AddMembersOutcome added = co_await manager->addMembers(groupId, {5, 7});
//
// Holds no state; two quick calls send two requests. Auto-dispose; UI thread only.
#pragma once

#include "app/features/groups/domain/groups_exception.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <QtCore/QList>

#include <memory>
#include <optional>

namespace halvoren {

namespace foundation {
class ProviderContainer;
}  // namespace foundation

struct AddMembersOutcome {
  // The ids the server added; empty on a refusal.
  QList<qint64> addedUserIds;
  std::optional<GroupsException> failure;
};

class GroupMemberManager {
 public:
  explicit GroupMemberManager(foundation::ProviderContainer* container) : container_(container) {}

  QCoro::Task<std::optional<GroupsException>> removeMember(qint64 groupId, qint64 userId);
  QCoro::Task<AddMembersOutcome> addMembers(qint64 groupId, QList<qint64> userIds);

 private:
  foundation::ProviderContainer* container_;
};

extern const foundation::Provider<std::shared_ptr<GroupMemberManager>> groupMemberManagerProvider;

// Marks stale the group's roster, its chats and the groups list (after a change of its people or chats).
void invalidateGroupPeopleAndChats(foundation::ProviderContainer& container, qint64 groupId);

}  // namespace halvoren
