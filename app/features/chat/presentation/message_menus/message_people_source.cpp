#include "app/features/chat/presentation/message_menus/message_people_source.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<MessagePeopleSource>> messagePeopleSourceProvider =
    foundation::Provider<std::shared_ptr<MessagePeopleSource>>::autoDispose(
        QStringLiteral("messagePeopleSourceProvider"),
        [](foundation::Ref& ref) -> std::shared_ptr<MessagePeopleSource> {
          return std::make_shared<RepositoryPeopleSource>(ref.watch(chatRepositoryProvider));
        });

}  // namespace halvoren
