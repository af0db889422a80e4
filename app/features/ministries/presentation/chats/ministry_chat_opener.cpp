#include "app/features/ministries/presentation/chats/ministry_chat_opener.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

using namespace Qt::StringLiterals;

const foundation::Provider<MinistryChatOpener> ministryChatOpenerProvider =
    foundation::Provider<MinistryChatOpener>::keepAlive(
        u"ministryChatOpenerProvider"_s,
        [](foundation::Ref& ref) { return pushingTeamChatOpener(&ref.container()); });

}  // namespace halvoren
