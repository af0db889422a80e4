// The contact detail's and the person profile's places: "/contacts/detail" (a Contact as the extra),
// "/person" (a PersonRef), the linked profile "/u/:username" — as full pages of the route table — and the
// builder that the contacts pane uses
// for its detail side.
//
//   registerContactDetailScreens(*registry);                         // the screen catalogue at start-up
//   overrides.push_back(contactDetailBuilderProvider.overrideWithValue(contactDetailBuilder()));
//
// Extras travel as std::shared_ptr<const T> or as the value. UI thread only.
#pragma once

#include "app/features/contacts/application/contact_detail_builder.h"
#include "app/features/contacts/domain/person_ref.h"
#include "foundation/di/run_once.h"

#include <any>
#include <optional>

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerContactDetailScreens(AppScreenRegistry& registry);
ContactDetailBuilder contactDetailBuilder();
std::optional<PersonRef> personRefFromExtra(const std::any& extra);

}  // namespace halvoren
