// What the contacts screen shows for a list of contacts, a query and the user's scope: the visible contacts
// in order, how many matches the scope hides, which header and footer rows stand around them and which empty
// message replaces them. Pure, so that the rules are tested without widgets.
//
//   ContactsView view = contactsView({.contacts = list, .query = u"анна"_s, .filterAvailable = true,
//                                     .scope = ListScope::activeWorkspace, .activeWorkspaceId = 1});
//   if (view.empty == ContactsEmpty::scopeEmpty) … view.hiddenCount …
//
// Any thread.
#pragma once

#include "app/core/lists/list_scope.h"
#include "app/core/people/contact.h"
#include "app/features/contacts/domain/contacts_sort.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct ContactsViewInputs {
  QList<Contact> contacts;
  // contactSearchTexts(contacts), kept by the caller while the list stays; empty: folded on each call.
  QStringList searchTexts;
  QString query;
  bool searchActive = false;
  bool filterAvailable = false;
  ListScope scope = ListScope::all;
  std::optional<qint64> activeWorkspaceId;
  bool guest = false;
  ContactsSortMode sortMode = ContactsSortMode::alphabetical;
  QSet<qint64> online;
};

enum class ContactsEmpty {
  none,
  // Matches exist only in other workspaces: "Nobody found" with a query, else "No contacts in this space".
  scopeEmpty,
  guest,
  nobodyFound,
  noneYet,
};

struct ContactsView {
  bool scoped = false;
  // The contacts given, and the positions in it of those shown, in the order shown: a keystroke over a long
  // book copies positions, not contacts.
  QList<Contact> source;
  QList<int> visibleIndex;
  int hiddenCount = 0;
  bool searchRow = false;
  bool otherSpacesRow = false;
  bool inviteRow = false;
  bool hiddenScopeRow = false;
  ContactsEmpty empty = ContactsEmpty::none;
  bool queryGiven = false;

  QList<Contact> visibleContacts() const;
};

ContactsView contactsView(const ContactsViewInputs& in);

// The id a screen recognises a contact by: its server id, else its user id.
std::optional<qint64> contactSelectionId(const Contact& contact);

}  // namespace halvoren
