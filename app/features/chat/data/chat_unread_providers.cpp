#include "app/features/chat/data/chat_unread_providers.h"

namespace halvoren {

QCoro::Task<std::optional<ChatUnreadBreakdown>> loadChatUnreadBreakdown(foundation::Ref ref) {
  ref.watch(authStateControllerProvider);
  ref.watch(appResumedProvider);
  std::shared_ptr<ChatRepository> repository = ref.watch(chatRepositoryProvider);
  co_return co_await repository->fetchUnreadBreakdown();
}

const foundation::FutureProvider<std::optional<ChatUnreadBreakdown>> chatUnreadBreakdownProvider =
    foundation::FutureProvider<std::optional<ChatUnreadBreakdown>>::autoDispose(
        QStringLiteral("chatUnreadBreakdownProvider"), loadChatUnreadBreakdown);

}  // namespace halvoren
