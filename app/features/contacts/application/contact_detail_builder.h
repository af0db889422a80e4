// contactDetailBuilderProvider: how the contacts pane and the "/contacts/detail" route build the detail of a
// contact. Empty until the contact detail screen is registered at start-up: while it is empty a contact row
// opens nothing, so no screen pretends to be a detail that does not exist.
//
//   const ContactDetailBuilder build = ref.watch(contactDetailBuilderProvider);
//   if (build) detail = build(container, contact, [this] { clear(); }, parent);
//
// Keep-alive; UI thread only.
#pragma once

#include "app/core/people/contact.h"

#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"

#include <functional>

class QWidget;

namespace halvoren {

// Builds the detail screen of `contact`; `onClose` is its close action.
using ContactDetailBuilder =
    std::function<QWidget*(foundation::ProviderContainer& container, const Contact& contact,
                           std::function<void()> onClose, QWidget* parent)>;

extern const foundation::Provider<ContactDetailBuilder> contactDetailBuilderProvider;

// Opens the workspace switcher over `context`; empty while no switcher is wired.
using ContactsWorkspaceSwitcher = std::function<void(QWidget* context)>;
extern const foundation::Provider<ContactsWorkspaceSwitcher> contactsWorkspaceSwitcherProvider;

}  // namespace halvoren
