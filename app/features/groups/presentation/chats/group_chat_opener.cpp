#include "app/features/groups/presentation/chats/group_chat_opener.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

using namespace Qt::StringLiterals;

const foundation::Provider<GroupChatOpener> groupChatOpenerProvider =
    foundation::Provider<GroupChatOpener>::keepAlive(u"groupChatOpenerProvider"_s, [](foundation::Ref& ref) {
      return pushingTeamChatOpener(&ref.container());
    });

}  // namespace halvoren
