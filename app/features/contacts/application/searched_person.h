// searchedPerson: whom a contact or person hit of the global search shows, as the contacts screens take
// them: a contact row's contact, or a workspace member as a PersonRef (which the person opener turns into
// their contact when the address book knows them).
//
//   if (const auto person = searchedPerson(hit)) std::visit(open, *person);
//
// None for a hit of another scope or one whose extra is of another kind. Pure; any thread.
#pragma once

#include "app/core/people/contact.h"
#include "app/core/search/model/search_hit.h"
#include "app/features/contacts/domain/person_ref.h"

#include <optional>
#include <variant>

namespace halvoren {

using SearchedPerson = std::variant<Contact, PersonRef>;

std::optional<SearchedPerson> searchedPerson(const SearchHit& hit);

}  // namespace halvoren
