// groupChatsRefreshProvider: tells the watchers of a group's chats that the server's list changed, so that
// they load it again. The chats list of a group lives with the group's chats section; the actions on a group's
// roster and chats (GroupMemberManager, GroupChatActions) reach it through this counter, which that list
// watches.
//
//   ref.watch(groupChatsRefreshProvider(groupId));             // in the chats list's build: reload on a bump
//   bumpGroupChats(container, groupId);                        // after a change of the group's chats
//
// A bump while nothing watches the group's chats does nothing (the next watch loads afresh). Auto-dispose; UI
// thread only.
#pragma once

#include "foundation/di/family.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/reactive/state_notifier.h"

namespace halvoren {

namespace foundation {
class ProviderContainer;
}  // namespace foundation

class GroupChatsRefresh : public foundation::StateNotifier<int> {
 public:
  explicit GroupChatsRefresh(qint64 /*groupId*/) : StateNotifier(0) {}
  void bump() { setState(state() + 1); }
};

extern const foundation::NotifierFamily<GroupChatsRefresh, qint64> groupChatsRefreshProvider;

void bumpGroupChats(foundation::ProviderContainer& container, qint64 groupId);

}  // namespace halvoren
