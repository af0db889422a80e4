// HomeShellLayout: which slots the home shell hides and which one it displays, from the slot the user chose
// and the facts of the moment. Hidden slots keep their place (slot numbers never shift); a hidden contacts or
// chats slot that is selected gives way to the church tab without changing the selection, so the user
// returns to it when its module comes back.
//
//   auto layout = HomeShellLayout::resolve({.selectedSlot = 2, .guest = true, .hasPeerChats = false, …});
//   layout.displayedSlot;    // 0
//
// Pure; any thread.
#pragma once

namespace halvoren {

struct HomeShellFacts {
  int selectedSlot = 2;
  bool guest = false;
  bool hasPeerChats = false;
  bool contactsTabAvailable = true;
  bool chatsTabAvailable = true;

  bool operator==(const HomeShellFacts&) const = default;
};

struct HomeShellLayout {
  bool guestWithoutChats = false;
  bool contactsHidden = false;
  bool chatsHidden = false;
  int displayedSlot = 2;

  bool operator==(const HomeShellLayout&) const = default;

  static HomeShellLayout resolve(const HomeShellFacts& facts);
};

}  // namespace halvoren
