#include "app/features/chat/data/chat_draft_providers.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<ChatDraftStore>> chatDraftStoreProvider =
    foundation::Provider<std::shared_ptr<ChatDraftStore>>::autoDispose(
        QStringLiteral("chatDraftStoreProvider"),
        [](foundation::Ref& ref) { return std::make_shared<ChatDraftStore>(ref.watch(kvDaoProvider)); });

const foundation::StreamProvider<QHash<qint64, QString>> chatDraftsProvider =
    foundation::StreamProvider<QHash<qint64, QString>>::autoDispose(
        QStringLiteral("chatDraftsProvider"),
        [](foundation::Ref& ref) { return ref.watch(chatDraftStoreProvider)->watchAll(); });

}  // namespace halvoren
