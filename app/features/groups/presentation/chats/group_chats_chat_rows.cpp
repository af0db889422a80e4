#include "app/features/groups/presentation/chats/group_chats_chat_rows.h"

#include "app/features/chat/application/list/chat_list_controller.h"

namespace halvoren {

using namespace Qt::StringLiterals;

const foundation::Provider<QList<ChatListItem>> groupChatsChatRowsProvider =
    foundation::Provider<QList<ChatListItem>>::autoDispose(
        u"groupChatsChatRowsProvider"_s, [](foundation::Ref& ref) {
          QList<ChatListItem> rows;
          const foundation::AsyncValue<ChatRows> list = ref.watch(chatListControllerProvider);
          if (const ChatRows* shown = list.valueOrNull()) {
            for (const ChatListItem& row : *shown) {
              rows.append(row);
            }
          }
          return rows;
        });

}  // namespace halvoren
