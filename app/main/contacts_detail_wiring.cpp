#include "app/main/contacts_detail_wiring.h"

#include "app/features/chat/application/list_views/chat_list_lookups.h"
#include "app/features/chat/presentation/group_info/contact_chat_sections.h"
#include "app/features/chat/presentation/open/open_personal_chat.h"
#include "app/features/contacts/application/contact_detail_builder.h"
#include "app/features/contacts/application/contact_detail_chat_ops.h"
#include "app/features/contacts/presentation/contact_detail_screens.h"

#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"

namespace halvoren {

std::vector<foundation::Override> contactsDetailOverrides() {
  std::vector<foundation::Override> overrides;
  overrides.push_back(contactDetailBuilderProvider.overrideWithValue(contactDetailBuilder()));
  overrides.push_back(contactDetailChatOpsProvider.overrideWith([](foundation::Ref& ref) {
    foundation::ProviderContainer* container = &ref.container();
    ContactDetailChatOps ops;
    ops.openPersonalChat = [container](QWidget* context, const Contact& contact) {
      foundation::spawn(openPersonalChat(container, context, contact), QStringLiteral("[ContactDetail]"));
    };
    ops.hasPersonalChat = [container](qint64 userId) {
      const ChatListLoadedRows rows = container->read(chatListLoadedRowsProvider);
      return rows && existingPersonalChatFor(rows(), userId).has_value();
    };
    ops.buildMuteTile = [](foundation::ProviderContainer& c, const Contact& contact,
                           QWidget* parent) -> QWidget* { return new ContactMuteTile(c, contact, parent); };
    ops.buildChatTabs = [](foundation::ProviderContainer& c, const Contact& contact,
                           QWidget* parent) -> QWidget* { return new ContactChatTabs(c, contact, parent); };
    return ops;
  }));
  return overrides;
}

}  // namespace halvoren
