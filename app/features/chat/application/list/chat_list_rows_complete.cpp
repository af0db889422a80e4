#include "app/features/chat/application/list/chat_list_rows_complete.h"

namespace halvoren {

const foundation::NotifierProvider<ChatListRowsComplete> chatListRowsCompleteProvider =
    foundation::NotifierProvider<ChatListRowsComplete>::keepAlive(
        QStringLiteral("chatListRowsCompleteProvider"));

}  // namespace halvoren
