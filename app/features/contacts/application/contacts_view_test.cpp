#include "app/features/contacts/application/contacts_view.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

Contact person(qint64 id, QString first, QList<qint64> workspaces,
               std::optional<qint64> userId = std::nullopt) {
  Contact c;
  c.id = id;
  c.firstName = std::move(first);
  c.workspaceIds = std::move(workspaces);
  c.userId = userId;
  return c;
}

QStringList namesOf(const QList<Contact>& contacts) {
  QStringList out;
  for (const Contact& c : contacts) out.append(c.shownName());
  return out;
}

// Ann and Bo of space 1, three of space 2, and Free tied to no space.
ContactsViewInputs twoSpaces() {
  ContactsViewInputs in;
  in.contacts = {person(1, u"Ann"_s, {1}),  person(2, u"Bo"_s, {1}),     person(3, u"Carl"_s, {2}),
                 person(4, u"Cora"_s, {2}), person(5, u"Cyd"_s, {2, 7}), person(6, u"Free"_s, {})};
  in.filterAvailable = true;
  in.scope = ListScope::activeWorkspace;
  in.activeWorkspaceId = 1;
  return in;
}

TEST(ContactsViewTest, ScopedListHidesOtherSpacesAndCountsTheHiddenMatches) {
  ContactsViewInputs in = twoSpaces();
  ContactsView view = contactsView(in);
  EXPECT_TRUE(view.scoped);
  EXPECT_EQ(namesOf(view.visibleContacts()), (QStringList{u"Ann"_s, u"Bo"_s, u"Free"_s}));
  EXPECT_EQ(view.hiddenCount, 3);
  EXPECT_TRUE(view.hiddenScopeRow);
  EXPECT_TRUE(view.otherSpacesRow);
  EXPECT_TRUE(view.inviteRow);

  // One workspace only: no scope applies even with a stored choice.
  in.filterAvailable = false;
  view = contactsView(in);
  EXPECT_FALSE(view.scoped);
  EXPECT_EQ(view.visibleIndex.size(), 6);
  EXPECT_EQ(view.hiddenCount, 0);
  EXPECT_FALSE(view.otherSpacesRow);
}

TEST(ContactsViewTest, EmptyStatesFollowScopeQueryAndGuest) {
  struct Case {
    const char* what;
    ContactsViewInputs in;
    ContactsEmpty empty;
    bool queryGiven;
  };
  ContactsViewInputs onlyElsewhere = twoSpaces();
  onlyElsewhere.query = u"c"_s;
  onlyElsewhere.contacts = {person(3, u"Carl"_s, {2}), person(4, u"Cora"_s, {2})};
  ContactsViewInputs spaceEmpty = onlyElsewhere;
  spaceEmpty.query.clear();
  ContactsViewInputs guestEmpty;
  guestEmpty.guest = true;
  ContactsViewInputs guestSearching = guestEmpty;
  guestSearching.query = u"zed"_s;
  ContactsViewInputs nothing;
  ContactsViewInputs noMatch;
  noMatch.contacts = {person(1, u"Ann"_s, {})};
  noMatch.query = u"zed"_s;
  const Case cases[] = {
      {"a query matching only other spaces", onlyElsewhere, ContactsEmpty::scopeEmpty, true},
      {"no query, nobody in this space", spaceEmpty, ContactsEmpty::scopeEmpty, false},
      {"a guest without contacts", guestEmpty, ContactsEmpty::guest, false},
      {"a guest searching", guestSearching, ContactsEmpty::nobodyFound, true},
      {"no contacts", nothing, ContactsEmpty::noneYet, false},
      {"no match", noMatch, ContactsEmpty::nobodyFound, true},
  };
  for (const Case& c : cases) {
    const ContactsView view = contactsView(c.in);
    EXPECT_EQ(view.empty, c.empty) << c.what;
    EXPECT_EQ(view.queryGiven, c.queryGiven) << c.what;
  }
}

TEST(ContactsViewTest, GuestsGetNoInviteRowAndOnlineFirstReorders) {
  ContactsViewInputs in;
  in.contacts = {person(1, u"A"_s, {}, 11), person(2, u"B"_s, {}, 12), person(3, u"C"_s, {}, 13),
                 person(4, u"D"_s, {}, 14)};
  in.guest = true;
  in.sortMode = ContactsSortMode::onlineFirst;
  in.online = {14, 12};
  const ContactsView view = contactsView(in);
  EXPECT_FALSE(view.inviteRow);
  EXPECT_EQ(namesOf(view.visibleContacts()), (QStringList{u"B"_s, u"D"_s, u"A"_s, u"C"_s}));
  EXPECT_TRUE(view.searchRow);
  in.searchActive = true;
  EXPECT_FALSE(contactsView(in).searchRow);
}

}  // namespace
}  // namespace halvoren
