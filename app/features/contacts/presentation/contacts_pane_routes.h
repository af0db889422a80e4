// The contacts' share of the locations that open inside a detail pane: "/contacts/detail" with a Contact as
// the extra builds the contact's detail beside the list. A missing extra, or one of another type, builds the
// "Select a contact" placeholder. The entry exists only once a detail screen is registered
// (contactDetailBuilderProvider); until then the location is not one for a pane.
//
//   overrides.push_back(contactsPaneRoutesProvider.overrideWith(buildContactsPaneRoutes));
//
// The contact travels as a Contact or a shared_ptr<const Contact>. UI thread only.
#pragma once

#include "app/core/navigation/panes/pane_route.h"
#include "app/core/people/contact.h"

#include "foundation/di/ref.h"

#include <any>
#include <optional>

namespace halvoren {

std::optional<Contact> contactFromExtra(const std::any& extra);

PaneRouteList buildContactsPaneRoutes(foundation::Ref& ref);

}  // namespace halvoren
