// What the directory's list and its map (the list screen's map tab, the pane's map) share: the text of a
// failed directory and the way a guest of the church opens a card.
//
//   errorBody->setContent(groupsDirectoryErrorText(failure, GroupsListStrings::of(this)), ...);
//   if (openShowcaseCardIfGuest(container, catalog, card)) return;   // pushed the church's public group page
//
// UI thread only.
#pragma once

#include "app/features/groups/application/directory/groups_catalog_source.h"

#include "foundation/di/provider_container.h"
#include "halvoren_api/model/groups_models.h"

#include <QtCore/QString>

#include <exception>
#include <optional>

namespace halvoren {

class GroupsListStrings;

// By the directory's failure reason where one has its own text, else "Couldn't load groups".
QString groupsDirectoryErrorText(const std::exception_ptr& failure, const GroupsListStrings& strings);

// For a guest (the showcase catalogue) pushes the church's public page of the card and answers true; otherwise
// does nothing and answers false.
bool openShowcaseCardIfGuest(foundation::ProviderContainer& container,
                             const std::optional<GroupsCatalogSource>& catalog,
                             const api::GroupPublicCard& card);

}  // namespace halvoren
