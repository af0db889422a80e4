#include "app/features/home/application/home_shell_layout.h"

#include "app/features/home/domain/home_slots.h"

namespace halvoren {

HomeShellLayout HomeShellLayout::resolve(const HomeShellFacts& facts) {
  HomeShellLayout layout;
  layout.guestWithoutChats = facts.guest && !facts.hasPeerChats;
  layout.contactsHidden = layout.guestWithoutChats || !facts.contactsTabAvailable;
  layout.chatsHidden = layout.guestWithoutChats || !facts.chatsTabAvailable;
  layout.displayedSlot = facts.selectedSlot;
  if (layout.contactsHidden && facts.selectedSlot == static_cast<int>(HomeSlot::contacts)) {
    layout.displayedSlot = static_cast<int>(HomeSlot::church);
  }
  if (layout.chatsHidden && facts.selectedSlot == static_cast<int>(HomeSlot::chats)) {
    layout.displayedSlot = static_cast<int>(HomeSlot::church);
  }
  return layout;
}

}  // namespace halvoren
