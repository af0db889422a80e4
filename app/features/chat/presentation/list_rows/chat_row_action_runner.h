// Running a chats list row's actions: the action sheet, the menu at the pointer, each toggle through the row's callbacks with the
// outcome told as a toast, "Add to folder" through the add-to-folder sheet, and deleting after a
// confirmation.
//
//   foundation::spawn(openChatRowSheet(&container, this, item, actions), u"[ChatList]"_s);
//   foundation::spawn(runChatRowAction(&container, this, item, actions, ChatRowAction::mute),
//   u"[ChatList]"_s);
//
// The window overlay and the texts are taken before each wait, so an outcome is still told when the row has
// been rebuilt or removed meanwhile. An error thrown by a callback (instead of an outcome) is not caught
// here. UI thread only; the container outlives the work.
#pragma once

#include "app/features/chat/presentation/list_rows/chat_row_actions.h"

#include "app/core/ui/menus/action_menu.h"

#include "foundation/async/task.h"

#include <QtCore/QPoint>
#include <QtCore/QPointer>

class QWidget;

namespace halvoren {

namespace foundation {
class ProviderContainer;
}

QCoro::Task<> runChatRowAction(foundation::ProviderContainer* container, QPointer<QWidget> context,
                               ChatListItem item, ChatRowActions actions, ChatRowAction action);
QCoro::Task<> openChatRowSheet(foundation::ProviderContainer* container, QPointer<QWidget> context,
                               ChatListItem item, ChatRowActions actions);
// The same actions as the kit's action menu at `at` (the pointer of a right click; the row for the
// context-menu key): each choice runs as runChatRowAction. Keyed "chat-row-menu", its rows as the sheet's
// ("chat-row-pin", …).
void openChatRowMenu(foundation::ProviderContainer* container, QPointer<QWidget> context,
                     const ChatListItem& item, const ChatRowActions& actions, const ActionMenuAnchor& at);
// "Delete the chat for everyone?": true only when confirmed.
QCoro::Task<bool> confirmDeleteChat(QWidget* context);

}  // namespace halvoren
