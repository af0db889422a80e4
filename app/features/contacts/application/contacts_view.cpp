#include "app/features/contacts/application/contacts_view.h"

#include "app/core/utils/search_tokens.h"

#include <algorithm>

namespace halvoren {

std::optional<qint64> contactSelectionId(const Contact& contact) {
  if (contact.serverId()) return contact.serverId();
  return contact.userId;
}

QList<Contact> ContactsView::visibleContacts() const {
  QList<Contact> out;
  out.reserve(visibleIndex.size());
  for (int i : visibleIndex) out.append(source[i]);
  return out;
}

ContactsView contactsView(const ContactsViewInputs& in) {
  ContactsView view;
  view.source = in.contacts;
  // Without a known active workspace there is nothing to scope to.
  view.scoped = in.filterAvailable && in.scope == ListScope::activeWorkspace && in.activeWorkspaceId;
  const QStringList texts =
      in.searchTexts.size() == in.contacts.size() ? in.searchTexts : contactSearchTexts(in.contacts);
  const QStringList tokens = searchQueryTokens(in.query);
  view.queryGiven = !tokens.isEmpty();
  view.visibleIndex.reserve(in.contacts.size());
  for (int i = 0; i < int(in.contacts.size()); ++i) {
    const QString& text = texts[i];
    const bool match = std::all_of(tokens.cbegin(), tokens.cend(),
                                   [&text](const QString& token) { return text.contains(token); });
    if (!match) continue;
    if (view.scoped && !contactInScope(in.contacts[i], *in.activeWorkspaceId)) {
      ++view.hiddenCount;
      continue;
    }
    view.visibleIndex.append(i);
  }
  view.searchRow = !in.searchActive;
  view.otherSpacesRow = view.scoped;
  if (view.visibleIndex.isEmpty()) {
    if (view.hiddenCount > 0)
      view.empty = ContactsEmpty::scopeEmpty;
    else if (in.guest && !view.queryGiven)
      view.empty = ContactsEmpty::guest;
    else
      view.empty = view.queryGiven ? ContactsEmpty::nobodyFound : ContactsEmpty::noneYet;
    return view;
  }
  if (in.sortMode == ContactsSortMode::onlineFirst) {
    // The same stable partition as sortContactsOnlineFirst, over positions.
    const auto online = [&](int i) {
      const std::optional<qint64>& user = in.contacts[i].userId;
      return user && in.online.contains(*user);
    };
    std::stable_partition(view.visibleIndex.begin(), view.visibleIndex.end(), online);
  }
  view.inviteRow = !in.guest;
  view.hiddenScopeRow = view.hiddenCount > 0;
  return view;
}

}  // namespace halvoren
