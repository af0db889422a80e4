#include "app/features/contacts/application/searched_person.h"

#include "app/core/search/sources/people_search_source.h"
#include "app/core/storage/db/tables/app_contacts.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

ContactEntity contactRow() {
  ContactEntity row;
  row.localKey = u"p:5"_s;
  row.serverId = 5;
  row.userId = 105;
  row.firstName = u"Maria"_s;
  row.lastName = u"Ivanova"_s;
  row.source = u"MANUAL"_s;
  row.isFavorite = false;
  row.isWorkspaceMember = true;
  row.isGuest = false;
  return row;
}

SearchHit hitOf(SearchScope scope, std::any extra) {
  return SearchHit{scope,        u"1"_s,       u"Maria Ivanova"_s, std::nullopt,
                   std::nullopt, u"/person"_s, std::move(extra)};
}

// What the search's rows carry is not what the contact and profile screens take: a hit that opens must come
// out as the contact or the person it is, and one that cannot is no person (rather than a wrong one).
TEST(SearchedPersonTest, AContactRowOrAMemberBecomesWhomTheContactsScreensShow) {
  const SearchPersonExtra member{.userId = 102,
                                 .name = u"Maria Ivanova"_s,
                                 .username = u"maria"_s,
                                 .avatarUrl = u"https://cdn.test/a.png"_s,
                                 .displayTitle = u"Deacon"_s};
  const struct {
    const char* what;
    SearchHit hit;
    std::optional<SearchedPerson> expected;
  } cases[] = {
      {"a people hit", hitOf(SearchScope::people, member),
       PersonRef{.userId = 102,
                 .displayName = u"Maria Ivanova"_s,
                 .username = u"maria"_s,
                 .avatarUrl = u"https://cdn.test/a.png"_s,
                 .subtitle = u"Deacon"_s}},
      {"a member without a user id", hitOf(SearchScope::people, SearchPersonExtra{.name = u"Nobody"_s}),
       std::nullopt},
      {"a people hit carrying something else", hitOf(SearchScope::people, u"102"_s), std::nullopt},
      {"a contacts hit carrying a member", hitOf(SearchScope::contacts, member), std::nullopt},
      {"a song hit", hitOf(SearchScope::songs, member), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(searchedPerson(c.hit), c.expected);
  }

  const std::optional<SearchedPerson> contact = searchedPerson(hitOf(SearchScope::contacts, contactRow()));
  ASSERT_TRUE(contact && std::holds_alternative<Contact>(*contact)) << "a contact row opens as its contact";
  const Contact& shown = std::get<Contact>(*contact);
  EXPECT_EQ(shown.id, 5);
  EXPECT_EQ(shown.userId, 105);
  EXPECT_EQ(shown.firstName, u"Maria"_s);
  EXPECT_EQ(shown.lastName, u"Ivanova"_s);
}

}  // namespace
}  // namespace halvoren
