#include "app/features/chat/presentation/folder_views/chat_folder_menu.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/features/chat/presentation/folder_views/chat_action_sheet.h"
#include "app/features/chat/presentation/folder_views/chat_folder_dialogs.h"
#include "app/features/chat/presentation/folder_views/chat_folder_names.h"
#include "app/features/chat/presentation/folder_views/chat_list_view_sources.h"
#include "app/features/chat/presentation/folder_views/mutate_chat_folders.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

QList<ChatFolderMenuAction> chatFolderMenuActions(const ChatFolderDef& folder, bool folderListEmpty) {
  const bool own = folder.kind == ChatFolderKind::custom;
  QList<ChatFolderMenuAction> actions;
  if (own) actions.append(ChatFolderMenuAction::edit);
  if (!folderListEmpty) actions.append(ChatFolderMenuAction::create);
  actions.append(ChatFolderMenuAction::manage);
  if (own) actions.append(ChatFolderMenuAction::remove);
  return actions;
}

namespace {

ChatSheetAction folderMenuSheetAction(ChatFolderMenuAction action, const ChatFoldersStrings& s) {
  switch (action) {
    case ChatFolderMenuAction::edit:
      return {s.chatFolderMenuEdit(), QStringLiteral("chat-folder-menu-edit")};
    case ChatFolderMenuAction::create:
      return {s.chatFolderMenuCreate(), QStringLiteral("chat-folder-menu-create")};
    case ChatFolderMenuAction::manage:
      return {s.chatFolderMenuManage(), QStringLiteral("chat-folder-menu-manage")};
    case ChatFolderMenuAction::remove:
      break;
  }
  return {s.chatFolderMenuDelete(), QStringLiteral("chat-folder-menu-delete"), true};
}

QCoro::Task<> deleteChatFolderAfterConfirm(foundation::ProviderContainer* container,
                                           QPointer<QWidget> context, ChatFolderDef folder) {
  auto asked = confirmChatFolderDelete(context, folder);
  const bool confirmed = co_await asked;
  if (!confirmed || !context) co_return;
  const QString id = folder.id;
  const ChatListViewOps ops = container->read(chatListViewOpsProvider);
  ChatFoldersChange change = [ops, id] { return ops.deleteFolder(id); };
  auto running = mutateChatFolders(context, change);
  co_await running;
}

}  // namespace

QCoro::Task<> showChatFolderMenu(foundation::ProviderContainer* container, QPointer<QWidget> context,
                                 ChatFolderDef folder) {
  if (!context) co_return;
  const ChatFoldersStrings s = ChatFoldersStrings::of(context);
  const auto list = container->read(chatListViewFoldersProvider);
  const qsizetype count = list.hasValue() ? list.value()->size() : 0;
  const bool atLimit = count >= kChatFoldersMax;
  const QList<ChatFolderMenuAction> actions = chatFolderMenuActions(folder, count == 0);
  QList<ChatSheetAction> rows;
  for (ChatFolderMenuAction action : actions) rows.append(folderMenuSheetAction(action, s));
  const QPointer<AppOverlay> overlay = AppOverlay::of(context);
  auto opened =
      showChatActionSheet(context, chatFolderRowLabel(folder, s), rows, s.chatFolderMenuCancel(),
                          QStringLiteral("chat-folder-menu-cancel"), QStringLiteral("chat-folder-menu"));
  const std::optional<int> choice = co_await opened;
  if (!choice || *choice < 0 || *choice >= actions.size() || !context) co_return;
  switch (actions[*choice]) {
    case ChatFolderMenuAction::edit: {
      auto pushed = adaptivePush(*container, context, AppRoutes::settingsChatFolderEditPath(folder.id));
      co_await pushed;
      break;
    }
    case ChatFolderMenuAction::create: {
      if (atLimit) {
        showAppToastVia(overlay.data(), s.chatFolderLimitTooMany(), {.kind = FeedbackKind::error});
        break;
      }
      auto pushed = adaptivePush(*container, context, kChatFolderNewPath);
      co_await pushed;
      break;
    }
    case ChatFolderMenuAction::manage: {
      auto pushed = adaptivePush(*container, context, kChatFoldersSettingsPath);
      co_await pushed;
      break;
    }
    case ChatFolderMenuAction::remove: {
      auto removing = deleteChatFolderAfterConfirm(container, context, folder);
      co_await removing;
      break;
    }
  }
}

}  // namespace halvoren
