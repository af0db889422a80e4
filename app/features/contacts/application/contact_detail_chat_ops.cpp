#include "app/features/contacts/application/contact_detail_chat_ops.h"

namespace halvoren {

const foundation::Provider<ContactDetailChatOps> contactDetailChatOpsProvider =
    foundation::Provider<ContactDetailChatOps>::keepAlive(
        QStringLiteral("contactDetailChatOpsProvider"),
        [](foundation::Ref&) { return ContactDetailChatOps(); });

}  // namespace halvoren
