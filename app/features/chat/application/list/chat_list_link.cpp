#include "app/features/chat/application/list/chat_list_link.h"

#include "app/features/chat/application/list/chat_list_controller.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

namespace {

// The running chat list controller, none when nothing shows the list.
std::shared_ptr<ChatListController> runningChatList(foundation::ProviderContainer* container) {
  if (container->isDisposed() || !container->exists(chatListControllerProvider)) return nullptr;
  return container->read(chatListControllerProvider.notifier());
}

QCoro::Task<> refreshRunningChatList(foundation::ProviderContainer* container) {
  if (auto list = runningChatList(container)) co_await list->silentRefresh();
}

}  // namespace

ChatListLink chatListLinkOf(foundation::ProviderContainer& container) {
  foundation::ProviderContainer* c = &container;
  ChatListLink link;
  link.insertRow = [c](ChatListItem row) {
    if (auto list = runningChatList(c)) list->insertRow(row);
  };
  link.removeRow = [c](qint64 chatId) {
    if (auto list = runningChatList(c)) list->removeRow(chatId);
  };
  link.noteOwnMessageSent = [c](qint64 chatId, const QString& type, const QString& text) {
    if (auto list = runningChatList(c)) list->noteOwnMessageSent(chatId, type, text);
  };
  link.clearUnread = [c](qint64 chatId) {
    if (auto list = runningChatList(c)) list->clearUnread(chatId);
  };
  link.loadedRows = [c]() -> std::optional<ChatRows> {
    const auto list = runningChatList(c);
    if (!list || list->state().valueOrNull() == nullptr) return std::nullopt;
    return *list->state().valueOrNull();
  };
  return link;
}

ChatListRefresh chatListRefreshOf(foundation::ProviderContainer& container) {
  foundation::ProviderContainer* c = &container;
  return [c] { return refreshRunningChatList(c); };
}

const foundation::Provider<ChatListLink> chatListLinkProvider = foundation::Provider<ChatListLink>::keepAlive(
    QStringLiteral("chatListLinkProvider"),
    [](foundation::Ref& ref) { return chatListLinkOf(ref.container()); });

const foundation::Provider<ChatListRefresh> chatListRefreshProvider =
    foundation::Provider<ChatListRefresh>::keepAlive(
        QStringLiteral("chatListRefreshProvider"),
        [](foundation::Ref& ref) { return chatListRefreshOf(ref.container()); });

}  // namespace halvoren
