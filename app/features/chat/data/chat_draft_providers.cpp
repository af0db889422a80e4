#include "app/features/chat/data/chat_draft_providers.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<ChatDraftStore>> chatDraftStoreProvider =
    foundation::Provider<std::shared_ptr<ChatDraftStore>>::autoDispose(
        QStringLiteral("chatDraftStoreProvider"),
        [](foundation::Ref& ref) { return std::make_shared<ChatDraftStore>(ref.watch(kvDaoProvider)); });

const foundation::StreamFamily<std::optional<QString>, qint64> chatDraftProvider =
    foundation::StreamFamily<std::optional<QString>, qint64>::autoDispose(
        QStringLiteral("chatDraftProvider"), [](foundation::Ref& ref, const qint64& chatId) {
          return ref.watch(chatDraftStoreProvider)->watch(chatId);
        });

}  // namespace halvoren
