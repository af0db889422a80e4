#include "app/features/contacts/application/contacts_view.h"

namespace halvoren {

std::optional<qint64> contactSelectionId(const Contact& contact) {
  if (contact.serverId()) return contact.serverId();
  return contact.userId;
}

ContactsView contactsView(const ContactsViewInputs& in) {
  ContactsView view;
  // Without a known active workspace there is nothing to scope to.
  view.scoped = in.filterAvailable && in.scope == ListScope::activeWorkspace && in.activeWorkspaceId;
  const bool indexed = in.searchTexts.size() == in.contacts.size();
  const QList<Contact> all =
      indexed ? filterContacts(in.contacts, in.searchTexts, in.query) : filterContacts(in.contacts, in.query);
  // The scope filter keeps the order, so filtering the matches by scope is filtering the scope by query.
  view.visible = view.scoped ? filterContactsByScope(all, in.activeWorkspaceId) : all;
  view.queryGiven = !in.query.trimmed().isEmpty();
  if (view.scoped) view.hiddenCount = int(all.size() - view.visible.size());
  view.searchRow = !in.searchActive;
  view.otherSpacesRow = view.scoped;
  if (view.visible.isEmpty()) {
    if (view.hiddenCount > 0)
      view.empty = ContactsEmpty::scopeEmpty;
    else if (in.guest && !view.queryGiven)
      view.empty = ContactsEmpty::guest;
    else
      view.empty = view.queryGiven ? ContactsEmpty::nobodyFound : ContactsEmpty::noneYet;
    return view;
  }
  if (in.sortMode == ContactsSortMode::onlineFirst)
    view.visible = sortContactsOnlineFirst(view.visible, in.online);
  view.inviteRow = !in.guest;
  view.hiddenScopeRow = view.hiddenCount > 0;
  return view;
}

}  // namespace halvoren
