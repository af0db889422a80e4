// Scroll to top: the home lists register their scroll area under their tab's slot; a second tap on the
// current tab, or a tap on the empty part of a top bar, scrolls that list back to its start.
//
//   registry->registerSlot(HomeScrollSlot::chats, chatList);
//   registry->scrollToTop(HomeScrollSlot::chats);          // false when nothing is registered or already at
//   top scrollControllerToTop(list);                            // animates 260 ms, true when it started a
//   scroll
//
// UI thread only. One registry per container (scrollToTopRegistryProvider); entries hold guarded pointers, so
// a deleted list simply stops counting.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtWidgets/QAbstractScrollArea>

namespace halvoren {

enum class HomeScrollSlot {
  chats,
  church,
  contacts,
  membership,
  ministries,
  settings,
  smallGroups,
  songs,
  tasks
};

// Animates `controller`'s vertical position to its start over 260 ms (ease-out cubic) when it lies more than
// 1 px beyond the start; returns whether it started that scroll. A null controller gives false.
bool scrollControllerToTop(QAbstractScrollArea* controller);

class ScrollToTopRegistry {
 public:
  // Maps `slot` to `controller`, replacing an earlier one.
  void registerSlot(HomeScrollSlot slot, QAbstractScrollArea* controller);
  // Removes `slot` only while it is mapped to `controller` (a newer binding keeps its slot).
  void unregisterSlot(HomeScrollSlot slot, QAbstractScrollArea* controller);
  bool scrollToTop(HomeScrollSlot slot);
  QAbstractScrollArea* controllerOf(HomeScrollSlot slot) const;

 private:
  QHash<HomeScrollSlot, QPointer<QAbstractScrollArea>> controllers_;
};

}  // namespace halvoren
