#include "app/main/contacts_scan_wiring.h"

#include "app/features/chat/data/chat_exception.h"
#include "app/features/chat/presentation/open/chat_opening_ops.h"
#include "app/features/chat/presentation/open/open_chat_thread.h"
#include "app/features/contacts/application/scan_flow_providers.h"
#include "app/features/contacts/presentation/scanned_user_sheet.h"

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

// The sheet reports a failed add itself and stays open, so a failure never closes it.
QCoro::Task<std::optional<ScannedUserSheetResult>> openScannedUserSheet(
    foundation::ProviderContainer* container, QWidget* context, QString username) {
  // Named before the wait: g++ 12 can destroy the temporaries of an awaited call twice.
  auto shown = showScannedUserSheet(context, *container, std::move(username));
  const std::optional<AddScannedContactResult> result = co_await std::move(shown);
  if (!result) co_return std::nullopt;
  switch (*result) {
    case AddScannedContactResult::added:
      co_return ScannedUserSheetResult::added;
    case AddScannedContactResult::alreadyExists:
      co_return ScannedUserSheetResult::alreadyExists;
    case AddScannedContactResult::self:
      co_return ScannedUserSheetResult::self;
    case AddScannedContactResult::notLinkable:
      co_return ScannedUserSheetResult::notLinkable;
    case AddScannedContactResult::failed:
      break;
  }
  co_return std::nullopt;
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
  overrides.push_back(scannedUserSheetOpenerProvider.overrideWith([](foundation::Ref& ref) {
    foundation::ProviderContainer* container = &ref.container();
    return ScannedUserSheetOpener([container](QWidget* context, QString username) {
      return openScannedUserSheet(container, context, std::move(username));
    });
  }));
  return overrides;
}

}  // namespace halvoren
