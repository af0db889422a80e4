#include "app/features/chat/application/manage/created_chat_list_refresh.h"

namespace halvoren {

const foundation::Provider<CreatedChatListRefresh> createdChatListRefreshProvider =
    foundation::Provider<CreatedChatListRefresh>::keepAlive(
        QStringLiteral("createdChatListRefreshProvider"),
        [](foundation::Ref&) { return CreatedChatListRefresh([] {}); });

}  // namespace halvoren
