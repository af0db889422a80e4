// ChatsScreen: opening what the list offers: a chat (the host's action or the chat's route), a new personal
// chat from the compose sheet or a contact, the saved messages and the archive. The list is in
// chats_screen.cpp.
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/features/chat/data/chat_exception.h"
#include "app/features/chat/presentation/open/chat_args_for_row.h"
#include "app/features/chat/presentation/open/chat_opening_ops.h"
#include "app/features/chat/presentation/open/open_personal_chat.h"
#include "app/features/chat/presentation/tab/chats_screen.h"
#include "app/features/chat/presentation/tab/chats_screen_support.h"
#include "app/features/chat/presentation/tab/compose_message_sheet.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>

namespace halvoren {

using namespace Qt::StringLiterals;

void ChatsScreen::open(const ChatArgs& args) {
  if (onSelect_) {
    onSelect_(args);
    return;
  }
  const std::any extra = std::make_shared<const ChatArgs>(args);
  QCoro::Task<std::any> pushed =
      scope_.container().read(appRouterProvider)->push(AppRoutes::chatPath(args.chatId), extra);
  foundation::spawn(chatsTabAwaitPush(std::move(pushed)), kChatsTabArea);
}

void ChatsScreen::openChat(const ChatListItem& row) { open(chatArgsForRow(row)); }

QCoro::Task<> ChatsScreen::compose() {
  auto alive = lifetime_.token();
  foundation::ProviderContainer* c = &scope_.container();
  QPointer<ChatsScreen> self(this);
  std::function<void()> onSaved = [self] {
    if (self) foundation::spawn(self->openSavedChat(), kChatsTabArea);
  };
  const std::optional<Contact> picked = co_await showComposeMessageSheet(this, c, std::move(onSaved));
  if (!alive || !picked) co_return;
  co_await openPersonalChat(c, this, *picked);
}

QCoro::Task<> ChatsScreen::openContact(Contact contact) {
  co_await openPersonalChat(&scope_.container(), this, contact);
}

QCoro::Task<> ChatsScreen::openSavedChat() {
  auto alive = lifetime_.token();
  QPointer<AppOverlay> overlay = AppOverlay::of(this);
  const ChatOpeningOps ops = scope_.read(chatOpeningOpsProvider);
  std::optional<ChatConversation> saved;
  std::exception_ptr refused;
  try {
    QCoro::Task<ChatConversation> opening = ops.openSavedChat();
    saved = co_await opening;
  } catch (const ChatException&) {
    refused = std::current_exception();
  }
  if (!alive) co_return;
  if (refused) {
    showAppToastVia(overlay, errorMessage(refused), {.kind = FeedbackKind::error});
    co_return;
  }
  ChatArgs args;
  args.chatId = saved->id;
  args.isSaved = true;
  open(args);
}

QCoro::Task<> ChatsScreen::openArchive() {
  QCoro::Task<std::any> pushed = adaptivePush(scope_.container(), this, u"/chats/archive"_s);
  co_await pushed;
}

}  // namespace halvoren
