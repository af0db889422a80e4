#include "app/features/chat/presentation/message_actions/message_text_share.h"

namespace halvoren {

const foundation::Provider<MessageTextShare> messageTextShareProvider =
    foundation::Provider<MessageTextShare>::keepAlive(QStringLiteral("messageTextShareProvider"),
                                                      [](foundation::Ref&) { return MessageTextShare(); });

}  // namespace halvoren
