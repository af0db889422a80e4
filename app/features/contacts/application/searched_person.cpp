#include "app/features/contacts/application/searched_person.h"

#include "app/core/search/sources/people_search_source.h"
#include "app/core/storage/db/tables/app_contacts.h"
#include "app/features/contacts/data/contact_rows.h"

namespace halvoren {

std::optional<SearchedPerson> searchedPerson(const SearchHit& hit) {
  if (hit.scope == SearchScope::contacts) {
    if (const auto* row = std::any_cast<ContactEntity>(&hit.extra)) return contactFromEntity(*row);
    return std::nullopt;
  }
  if (hit.scope == SearchScope::people) {
    const auto* member = std::any_cast<SearchPersonExtra>(&hit.extra);
    if (!member || member->userId <= 0) return std::nullopt;
    return PersonRef{.userId = member->userId,
                     .displayName = member->name,
                     .username = member->username,
                     .avatarUrl = member->avatarUrl,
                     .subtitle = member->displayTitle};
  }
  return std::nullopt;
}

}  // namespace halvoren
