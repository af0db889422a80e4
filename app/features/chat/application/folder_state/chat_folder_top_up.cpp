#include "app/features/chat/application/folder_state/chat_folder_top_up.h"

namespace halvoren {

const foundation::NotifierProvider<ChatFolderTopUp> chatFolderTopUpProvider =
    foundation::NotifierProvider<ChatFolderTopUp>::keepAlive(QStringLiteral("chatFolderTopUpProvider"));

}  // namespace halvoren
