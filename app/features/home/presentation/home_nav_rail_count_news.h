// HomeNavRailCountNews: the rule of when a rise in a rail item's count is news for a screen reader. A count
// that rises is said once, politely, as the item reads ("Chats, 3 unread"), without moving the keyboard: a
// reader speaks a name changed away from the focus not at all, and the focused item's own new name is spoken
// already. An item's count while its source is still loading (from nothing to the stored count, then the
// first sync's) and the count its first load ends with, however late, are not news; a rise after it is,
// whatever the other items' sources are still doing. An item new to the rail did not rise.
//
//   const QStringList said = news_.risen(items_);   // once a burst of counts has ended
//   if (!said.isEmpty()) announceAccessibly(this, said.join(u". "_s));
//
// UI thread only (it asks the items for their focus and visibility).
#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace halvoren {

class HomeNavRailDestination;

class HomeNavRailCountNews {
 public:
  // What to say of `items` now, in their order: each shown, unfocused item whose loaded count rose since the
  // last call. Remembers the loaded counts for the next call.
  QStringList risen(const QList<HomeNavRailDestination*>& items);

 private:
  // The counts as last told, of the items whose first load was done then.
  QHash<QString, int> told_;
};

}  // namespace halvoren
