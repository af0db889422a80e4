// Where the family screens open: "/settings/family" (the family) and "/settings/family/child" with a
// FamilyMember as the extra (that child's form) or without one (a new child), as screens of the app router
// and as pages of the settings pane on a wide layout.
//
//   registerFamilyScreens(*registry);                         // start-up, with the other features
//   appendFamilyPaneRoutes(*routes, container);                // the settings pane's table
//   adaptivePush(container, this, u"/settings/family/child"_s, familyMemberExtra(member));
//
// The member travels as a shared_ptr<const FamilyMember>. UI thread only; the container outlives the screens.
#pragma once

#include "app/core/navigation/panes/pane_route.h"
#include "app/features/family/domain/family_member.h"
#include "foundation/di/run_once.h"

#include "foundation/di/provider_container.h"

#include <any>
#include <optional>
#include <vector>

namespace halvoren {

class AppScreenRegistry;

std::any familyMemberExtra(const FamilyMember& member);
std::optional<FamilyMember> familyMemberFromExtra(const std::any& extra);

HALVOREN_RUN_ONCE void registerFamilyScreens(AppScreenRegistry& registry);
void appendFamilyPaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container);

}  // namespace halvoren
