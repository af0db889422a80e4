#include "app/features/chat/presentation/open/open_personal_chat.h"

#include "app/core/navigation/app_router.h"
#include "app/core/responsive/layout_breakpoints.h"
#include "app/features/chat/application/list_views/chat_list_lookups.h"
#include "app/features/chat/presentation/open/open_chat_thread.h"

#include "foundation/di/provider_container.h"

#include <memory>

namespace halvoren {

std::optional<ChatListItem> existingPersonalChatFor(const std::optional<ChatRows>& rows,
                                                    std::optional<qint64> userId) {
  if (!rows || !userId) return std::nullopt;
  return existingPersonalChatFor(*rows, *userId);
}

std::optional<Contact> contactOfExtra(const std::any& extra) {
  if (const auto* shared = std::any_cast<std::shared_ptr<const Contact>>(&extra); shared && *shared) {
    return **shared;
  }
  if (const auto* plain = std::any_cast<Contact>(&extra)) return *plain;
  return std::nullopt;
}

QCoro::Task<> openPersonalChat(foundation::ProviderContainer* container, const QWidget* context,
                               Contact contact) {
  const std::optional<ChatRows> rows = container->read(chatListLoadedRowsProvider)();
  if (const auto row = existingPersonalChatFor(rows, contact.userId)) {
    ChatArgs args;
    args.chatId = row->id;
    args.peer = contact;
    args.unreadCount = static_cast<int>(row->unreadCount);
    co_await openChatThread(container, context, std::move(args), ChatOpenMode::push);
    co_return;
  }
  const std::any extra = std::make_shared<const Contact>(contact);
  if (context && isTwoPaneLayout(context)) {
    container->read(appRouterProvider)->go(QStringLiteral("/home?chatDraft=1"), extra);
    co_return;
  }
  QCoro::Task<std::any> pushed =
      container->read(appRouterProvider)->push(QStringLiteral("/chat/draft"), extra);
  co_await pushed;
}

}  // namespace halvoren
