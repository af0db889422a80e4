#include "app/features/chat/presentation/folder_views/chat_folder_dialogs.h"

#include "app/core/theme/icons.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/features/chat/presentation/folder_views/chat_folder_names.h"

#include <memory>

namespace halvoren {

namespace {

constexpr char32_t kFolderDeleteGlyph = 0xE4A6;  // trash
constexpr char32_t kFolderPresetGlyph = 0xE6B6;  // magic wand

QCoro::Task<bool> confirmChatFolderChoice(QWidget* context, char32_t icon, QString title, QString message,
                                          QString primary, QString cancel, bool destructive) {
  auto confirmed = std::make_shared<bool>(false);
  HalvorenDialogOptions options;
  options.destructivePrimary = destructive;
  options.secondaryLabel = cancel;
  options.onPrimary = [confirmed](QWidget* dialog) {
    *confirmed = true;
    closeModal(dialog);
  };
  co_await showHalvorenDialog(context, icon, title, message, primary, options);
  co_return *confirmed;
}

}  // namespace

QCoro::Task<bool> confirmChatFolderDelete(QWidget* context, ChatFolderDef folder) {
  const ChatFoldersStrings s = ChatFoldersStrings::of(context);
  auto asked = confirmChatFolderChoice(
      context, kFolderDeleteGlyph, s.chatFolderDeleteTitle(chatFolderRowLabel(folder, s)),
      s.chatFolderDeleteMessage(), s.chatFolderDeleteAction(), s.chatFolderDialogCancel(), true);
  co_return co_await asked;
}

QCoro::Task<bool> confirmChatFolderPreset(QWidget* context, QString presetName) {
  const ChatFoldersStrings s = ChatFoldersStrings::of(context);
  auto asked = confirmChatFolderChoice(context, kFolderPresetGlyph, s.chatFolderPresetTitle(presetName),
                                       s.chatFolderPresetMessage(), s.chatFolderPresetAction(),
                                       s.chatFolderDialogCancel(), false);
  co_return co_await asked;
}

}  // namespace halvoren
