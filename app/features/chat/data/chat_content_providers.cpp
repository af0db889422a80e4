#include "app/features/chat/data/chat_content_providers.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<ChatContentRepository>> chatContentRepositoryProvider =
    foundation::Provider<std::shared_ptr<ChatContentRepository>>::autoDispose(
        QStringLiteral("chatContentRepositoryProvider"), [](foundation::Ref& ref) {
          return std::make_shared<ChatContentRepository>(
              std::make_shared<api::ChatContentApi>(ref.watch(apiClientProvider)),
              std::make_shared<ChatContentCache>(ref.watch(chatContentCacheDaoProvider)));
        });

}  // namespace halvoren
