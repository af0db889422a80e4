#include "app/features/groups/application/group_chats_provider.h"

#include "app/features/groups/application/group_chats_refresh.h"
#include "app/features/groups/data/groups_repository.h"

namespace halvoren {

using namespace Qt::StringLiterals;

bool isPendingGroupChatLink(const GroupChatLink& link) { return teamChatLinkIsPending(link); }

GroupChats::GroupChats(foundation::Ref& ref, const qint64& groupId)
    : TeamChatsNotifier(ref, groupId, ref.watch(groupChatsFetchProvider), u"[GroupChats]"_s) {
  // The chat actions bump the group's counter after every change; the bump makes a new build.
  ref.watch(groupChatsRefreshProvider(groupId));
}

const foundation::Provider<GroupChatsFetch> groupChatsFetchProvider =
    foundation::Provider<GroupChatsFetch>::autoDispose(
        u"groupChatsFetchProvider"_s, [](foundation::Ref& ref) {
          std::shared_ptr<GroupsRepository> repository = ref.watch(groupsRepositoryProvider);
          return GroupChatsFetch([repository](qint64 groupId) { return repository->listChats(groupId); });
        });

const foundation::AsyncNotifierFamily<GroupChats, qint64> groupChatsProvider =
    foundation::AsyncNotifierFamily<GroupChats, qint64>::autoDispose(u"groupChatsProvider"_s);

}  // namespace halvoren
