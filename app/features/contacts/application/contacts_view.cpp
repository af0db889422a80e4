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
  const QList<Contact> inScope =
      view.scoped ? filterContactsByScope(in.contacts, in.activeWorkspaceId) : in.contacts;
  view.visible = filterContacts(inScope, in.query);
  view.queryGiven = !in.query.trimmed().isEmpty();
  if (view.scoped) view.hiddenCount = int(filterContacts(in.contacts, in.query).size() - view.visible.size());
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
