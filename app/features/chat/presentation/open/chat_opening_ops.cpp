#include "app/features/chat/presentation/open/chat_opening_ops.h"

#include "app/features/chat/data/chat_repository.h"
#include "app/features/chat/data/chat_repository_providers.h"

#include "foundation/di/provider_container.h"

#include <memory>

namespace halvoren {

namespace {

// Each call keeps its repository alive until its reply: nothing else may be watching it.
QCoro::Task<std::optional<ChatConversation>> openingFindPersonal(std::shared_ptr<ChatRepository> repo,
                                                                 qint64 userId) {
  co_return co_await repo->findPersonalChat(userId);
}

QCoro::Task<ChatConversation> openingOpenPersonal(std::shared_ptr<ChatRepository> repo, qint64 userId) {
  co_return co_await repo->openPersonalChat(userId);
}

QCoro::Task<ChatConversation> openingOpenSaved(std::shared_ptr<ChatRepository> repo) {
  co_return co_await repo->openSavedChat();
}

QCoro::Task<qint64> openingForward(std::shared_ptr<ChatRepository> repo, qint64 messageId,
                                   qint64 sourceChatId, qint64 targetChatId) {
  co_return co_await repo->forwardMessage(messageId, sourceChatId, targetChatId);
}

}  // namespace

ChatOpeningOps repositoryChatOpeningOps(foundation::Ref& ref) {
  foundation::ProviderContainer* c = &ref.container();
  ChatOpeningOps ops;
  ops.findPersonalChat = [c](qint64 userId) {
    return openingFindPersonal(c->read(chatRepositoryProvider), userId);
  };
  ops.openPersonalChat = [c](qint64 userId) {
    return openingOpenPersonal(c->read(chatRepositoryProvider), userId);
  };
  ops.openSavedChat = [c] { return openingOpenSaved(c->read(chatRepositoryProvider)); };
  ops.forwardMessage = [c](qint64 messageId, qint64 sourceChatId, qint64 targetChatId) {
    return openingForward(c->read(chatRepositoryProvider), messageId, sourceChatId, targetChatId);
  };
  return ops;
}

const foundation::Provider<ChatOpeningOps> chatOpeningOpsProvider =
    foundation::Provider<ChatOpeningOps>::autoDispose(QStringLiteral("chatOpeningOpsProvider"),
                                                      &repositoryChatOpeningOps);

}  // namespace halvoren
