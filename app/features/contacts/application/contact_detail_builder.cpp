#include "app/features/contacts/application/contact_detail_builder.h"

namespace halvoren {

const foundation::Provider<ContactDetailBuilder> contactDetailBuilderProvider =
    foundation::Provider<ContactDetailBuilder>::keepAlive(
        QStringLiteral("contactDetailBuilderProvider"),
        [](foundation::Ref&) { return ContactDetailBuilder(); });

const foundation::Provider<ContactsWorkspaceSwitcher> contactsWorkspaceSwitcherProvider =
    foundation::Provider<ContactsWorkspaceSwitcher>::keepAlive(
        QStringLiteral("contactsWorkspaceSwitcherProvider"),
        [](foundation::Ref&) { return ContactsWorkspaceSwitcher(); });

}  // namespace halvoren
