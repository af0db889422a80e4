// personProfileOpener: how any screen opens a person it shows — a chat's sender, a mention, the peer of a
// personal chat, a group participant, a task's people. A person the address book knows opens the contact
// detail at "/contacts/detail"; anyone else the person profile at "/person" with the PersonRef as extra.
//
//   row->setOnTap(personProfileOpener(container, this, PersonRef{.userId = id, .displayName = name}));
//   personProfileOpener(container, this, ref)();                       // a tapped mention: at once
//
// personOpenerProvider is what the action runs; tests of the screens that open people override it to see
// whom they open. The address book is read once, when the action runs. UI thread only; the action does
// nothing once `context` is gone.
#pragma once

#include "app/features/contacts/domain/person_ref.h"

#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"

#include <functional>

class QWidget;

namespace halvoren {

using PersonOpener = std::function<void(QWidget* context, const PersonRef& person)>;

extern const foundation::Provider<PersonOpener> personOpenerProvider;

std::function<void()> personProfileOpener(foundation::ProviderContainer& container, QWidget* context,
                                          PersonRef person);

}  // namespace halvoren
