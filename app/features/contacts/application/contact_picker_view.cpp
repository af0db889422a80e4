#include "app/features/contacts/application/contact_picker_view.h"

#include <QtCore/QHash>

namespace halvoren {

bool isPickableContact(const Contact& contact, bool multi, bool showUnlinked, const QSet<qint64>& excluded) {
  if (!contact.userId) return !multi && showUnlinked;
  return !excluded.contains(*contact.userId);
}

ContactPickerView contactPickerView(const ContactPickerViewInputs& in) {
  ContactPickerView view;
  view.multi = in.selectedUserIds.has_value();
  // One workspace never narrows, whatever choice is stored.
  view.scopeNarrowed = in.filterAvailable && in.scope == ListScope::activeWorkspace;
  const bool narrowByWorkspace = view.scopeNarrowed && in.activeWorkspaceId.has_value();
  const bool searching = !in.query.trimmed().isEmpty();
  const QStringList texts =
      in.searchTexts.size() == in.contacts.size() ? in.searchTexts : contactSearchTexts(in.contacts);

  QList<Contact> pickable;
  QStringList pickableTexts;
  QList<Contact> pickableEverywhere;
  QStringList everywhereTexts;
  for (qsizetype i = 0; i < in.contacts.size(); ++i) {
    const Contact& c = in.contacts[i];
    if (!isPickableContact(c, view.multi, in.showUnlinked, in.excludeUserIds)) continue;
    pickableEverywhere.append(c);
    everywhereTexts.append(texts[i]);
    if (narrowByWorkspace && !contactInScope(c, *in.activeWorkspaceId)) continue;
    pickable.append(c);
    pickableTexts.append(texts[i]);
  }
  view.visible = searching ? filterContacts(pickable, pickableTexts, in.query) : pickable;
  if (view.scopeNarrowed) {
    const qsizetype matching = searching
                                   ? filterContacts(pickableEverywhere, everywhereTexts, in.query).size()
                                   : pickableEverywhere.size();
    view.hidden = int(qMax<qsizetype>(0, matching - view.visible.size()));
  }
  if (view.multi) {
    // Taken before the search, so that the strip keeps everyone chosen while the user looks for others.
    QHash<qint64, qsizetype> byUser;
    for (qsizetype i = 0; i < pickable.size(); ++i) {
      if (pickable[i].userId && !byUser.contains(*pickable[i].userId)) byUser.insert(*pickable[i].userId, i);
    }
    QSet<qint64> taken;
    for (qint64 id : *in.selectedUserIds) {
      const auto found = byUser.constFind(id);
      if (found == byUser.cend() || taken.contains(id)) continue;
      taken.insert(id);
      view.selected.append(pickable[*found]);
    }
  }
  view.leadingShown = in.hasLeading && !searching;
  return view;
}

}  // namespace halvoren
