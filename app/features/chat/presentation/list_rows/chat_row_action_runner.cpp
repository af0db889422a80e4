#include "app/features/chat/presentation/list_rows/chat_row_action_runner.h"

#include "app/core/theme/icons.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/menus/action_menu.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/features/chat/presentation/folder_views/chat_action_sheet.h"
#include "app/features/chat/presentation/folder_views/chat_add_to_folder_sheet.h"
#include "app/features/chat/presentation/list_rows/chat_row_glyphs.h"

#include "foundation/async/spawn.h"

#include <memory>

namespace halvoren {

namespace {

constexpr char32_t kDeleteChatGlyph = 0xE4A6;  // trash

QString chatRowSheetTitle(const ChatListItem& item, const ChatListRowsStrings& s) {
  return item.title().trimmed().isEmpty() ? s.chatRowUntitled() : item.title();
}

QCoro::Task<> runMembershipChange(QPointer<QWidget> context,
                                  std::function<QCoro::Task<ChatMembershipOutcome>(bool)> change,
                                  bool value) {
  if (!change || !context) co_return;
  const QPointer<AppOverlay> overlay = AppOverlay::of(context);
  const ChatListRowsStrings strings = ChatListRowsStrings::of(context);
  auto running = change(value);
  const ChatMembershipOutcome outcome = co_await running;
  if (auto text = chatMembershipFailureText(outcome, strings)) {
    showAppToastVia(overlay.data(), *text, {.kind = FeedbackKind::error});
  }
}

QCoro::Task<> confirmAndDeleteChat(QPointer<QWidget> context,
                                   std::function<QCoro::Task<GroupActionOutcome>()> onDelete) {
  if (!onDelete || !context) co_return;
  const QPointer<AppOverlay> overlay = AppOverlay::of(context);
  const ChatListRowsStrings strings = ChatListRowsStrings::of(context);
  auto asked = confirmDeleteChat(context);
  const bool confirmed = co_await asked;
  if (!confirmed) co_return;
  auto deleting = onDelete();
  const GroupActionOutcome outcome = co_await deleting;
  if (auto text = chatDeleteFailureText(outcome, strings)) {
    showAppToastVia(overlay.data(), *text, {.kind = FeedbackKind::error});
  }
}

char32_t chatRowActionGlyph(ChatRowAction action) {
  switch (action) {
    case ChatRowAction::pin:
      return ChatRowGlyphs::pushPin;
    case ChatRowAction::unpin:
      return ChatRowGlyphs::pushPinSlash;
    case ChatRowAction::mute:
      return ChatRowGlyphs::bellSlash;
    case ChatRowAction::unmute:
      return ChatRowGlyphs::bell;
    case ChatRowAction::archive:
      return ChatRowGlyphs::archive;
    case ChatRowAction::unarchive:
      return ChatRowGlyphs::trayArrowUp;
    case ChatRowAction::addToFolder:
      return ChatRowGlyphs::folder;
    case ChatRowAction::deleteChat:
      return kDeleteChatGlyph;
  }
  return kDeleteChatGlyph;
}

}  // namespace

QCoro::Task<bool> confirmDeleteChat(QWidget* context) {
  const ChatListRowsStrings s = ChatListRowsStrings::of(context);
  auto confirmed = std::make_shared<bool>(false);
  HalvorenDialogOptions options;
  options.destructivePrimary = true;
  options.secondaryLabel = s.chatRowCancel();
  options.primaryKey = QStringLiteral("delete-chat-confirm-cta");
  options.onPrimary = [confirmed](QWidget* dialog) {
    *confirmed = true;
    closeModal(dialog);
  };
  const QString title = s.chatRowDeleteConfirmTitle();
  const QString message = s.chatRowDeleteConfirmMessage();
  const QString primary = s.chatRowDeleteConfirmAction();
  co_await showHalvorenDialog(context, kDeleteChatGlyph, title, message, primary, options);
  co_return *confirmed;
}

QCoro::Task<> runChatRowAction(foundation::ProviderContainer* container, QPointer<QWidget> context,
                               ChatListItem item, ChatRowActions actions, ChatRowAction action) {
  if (!context) co_return;
  switch (action) {
    case ChatRowAction::pin:
    case ChatRowAction::unpin: {
      auto running = runMembershipChange(context, actions.onPinnedChanged, !item.pinned());
      co_await running;
      break;
    }
    case ChatRowAction::mute:
    case ChatRowAction::unmute: {
      auto running = runMembershipChange(context, actions.onMuteChanged, !item.muted());
      co_await running;
      break;
    }
    case ChatRowAction::archive:
    case ChatRowAction::unarchive: {
      auto running = runMembershipChange(context, actions.onArchivedChanged, !item.archived());
      co_await running;
      break;
    }
    case ChatRowAction::addToFolder: {
      const QString title = chatRowSheetTitle(item, ChatListRowsStrings::of(context));
      auto sheet = showChatAddToFolderSheet(container, context, item.id, title);
      co_await sheet;
      break;
    }
    case ChatRowAction::deleteChat: {
      if (!item.canDelete()) break;
      auto deleting = confirmAndDeleteChat(context, actions.onDelete);
      co_await deleting;
      break;
    }
  }
}

QCoro::Task<> openChatRowSheet(foundation::ProviderContainer* container, QPointer<QWidget> context,
                               ChatListItem item, ChatRowActions actions) {
  if (!context) co_return;
  const ChatListRowsStrings s = ChatListRowsStrings::of(context);
  const QList<ChatRowAction> offered = chatRowSheetActions(item, actions.hasPin());
  QList<ChatSheetAction> rows;
  for (ChatRowAction action : offered) {
    rows.append(
        {chatRowActionLabel(action, s), chatRowActionKey(action), action == ChatRowAction::deleteChat});
  }
  auto opened = showChatActionSheet(context, chatRowSheetTitle(item, s), rows, s.chatRowCancel(),
                                    QStringLiteral("chat-row-cancel"), QStringLiteral("chat-row-sheet"));
  const std::optional<int> choice = co_await opened;
  if (!choice || *choice < 0 || *choice >= offered.size() || !context) co_return;
  auto running = runChatRowAction(container, context, item, actions, offered[*choice]);
  co_await running;
}

void openChatRowMenu(foundation::ProviderContainer* container, QPointer<QWidget> context,
                     const ChatListItem& item, const ChatRowActions& actions, const ActionMenuAnchor& at) {
  if (!context) return;
  const ChatListRowsStrings s = ChatListRowsStrings::of(context);
  ActionMenuItems rows;
  for (ChatRowAction action : chatRowSheetActions(item, actions.hasPin())) {
    auto run = [container, context, item, actions, action] {
      foundation::spawn(runChatRowAction(container, context, item, actions, action),
                        QStringLiteral("[ChatList]"));
    };
    const bool destructive = action == ChatRowAction::deleteChat;
    (destructive ? rows.destructiveActions : rows.actions)
        .append({.icon = chatRowActionGlyph(action),
                 .label = chatRowActionLabel(action, s),
                 .onSelected = run,
                 .destructive = destructive,
                 .key = chatRowActionKey(action)});
  }
  openActionMenu(context, at, rows, QStringLiteral("chat-row-menu"));
}

}  // namespace halvoren
