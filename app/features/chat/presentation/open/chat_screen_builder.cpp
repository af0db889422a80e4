#include "app/features/chat/presentation/open/chat_screen_builder.h"

namespace halvoren {

const foundation::Provider<ChatScreenBuilder> chatScreenBuilderProvider =
    foundation::Provider<ChatScreenBuilder>::keepAlive(QStringLiteral("chatScreenBuilderProvider"),
                                                       [](foundation::Ref&) { return ChatScreenBuilder(); });

}  // namespace halvoren
