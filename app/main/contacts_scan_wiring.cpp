#include "app/main/contacts_scan_wiring.h"

#include "app/features/chat/data/chat_exception.h"
#include "app/features/chat/open/chat_opening_ops.h"
#include "app/features/chat/open/open_chat_thread.h"
#include "app/features/contacts/application/scan_flow_providers.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

namespace {

QCoro::Task<> openScannedChat(foundation::ProviderContainer* container, const QWidget* context, qint64 chatId,
                              ScanChatOpenMode mode) {
  ChatArgs args;
  args.chatId = chatId;
  co_await openChatThread(container, context, std::move(args),
                          mode == ScanChatOpenMode::replace ? ChatOpenMode::replace : ChatOpenMode::go);
}

QCoro::Task<std::optional<qint64>> scanPersonalChatId(ChatOpeningOps ops, qint64 userId) {
  try {
    const ChatConversation chat = co_await ops.openPersonalChat(userId);
    co_return chat.id;
  } catch (const ChatException&) {
    co_return std::nullopt;
  }
}

}  // namespace

std::vector<foundation::Override> contactsScanOverrides() {
  std::vector<foundation::Override> overrides;
  overrides.push_back(
      scanChatOpenerProvider.overrideWith([](foundation::Ref&) { return ScanChatOpener(openScannedChat); }));
  overrides.push_back(scanPersonalChatOpenerProvider.overrideWith([](foundation::Ref& ref) {
    foundation::ProviderContainer* container = &ref.container();
    return ScanPersonalChatOpener([container](qint64 userId) {
      return scanPersonalChatId(container->read(chatOpeningOpsProvider), userId);
    });
  }));
  return overrides;
}

}  // namespace halvoren
