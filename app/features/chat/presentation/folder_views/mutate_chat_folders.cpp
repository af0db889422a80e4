#include "app/features/chat/presentation/folder_views/mutate_chat_folders.h"

#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/features/chat/presentation/folder_views/chat_folder_names.h"

#include <QtCore/QPointer>

namespace halvoren {

QCoro::Task<bool> mutateChatFolders(QWidget* context, ChatFoldersChange change) {
  const QPointer<AppOverlay> overlay = AppOverlay::of(context);
  const ChatFoldersStrings strings = ChatFoldersStrings::of(context);
  std::optional<QString> failure;
  try {
    auto running = change();
    co_await running;
  } catch (const ChatFolderLimitException& e) {
    failure = chatFolderLimitText(e.kind(), strings);
  } catch (const std::exception&) {
    failure = strings.chatFolderSaveFailed();
  }
  if (!failure) co_return true;
  showAppToastVia(overlay.data(), *failure, {.kind = FeedbackKind::error});
  co_return false;
}

}  // namespace halvoren
