// HomeShellController: the state of the home shell — the slot the user chose, the module in the module slot,
// the chat handed to the chats pane, the collapsed master lists, the open search, the module-disabled notice
// — and the rules that change it: consuming the home intents, rail taps, pane reports and the notice
// throttle.
//
//   auto shell = container.read(homeShellControllerProvider.notifier());
//   shell->consumeIntents(HomeShellIntents::fromRoute(u"/home?module=tasks"_s, {}));
//   shell->selectSlot(1);                     // false: the slot changed; true: a re-tap (scroll to top)
//   if (shell->noteModuleDisabled(error)) showNotice();
//
// The router builds a new shell widget for every "/home" location, so the state lives here, for as long as
// the signed-in user stays the same (a new user starts from a fresh shell). Keep-alive; UI thread only.
#pragma once

#include "app/features/home/application/home_shell_intents.h"
#include "app/features/home/domain/home_module.h"
#include "app/features/home/domain/songs_section_tab.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/reactive/state_notifier.h"
#include "foundation/time/date_time.h"

#include <QtCore/QHash>

#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

struct HomeShellState {
  int selectedSlot = 2;
  std::optional<HomeChatTarget> chatToOpen;
  std::shared_ptr<const std::any> draftContact;
  std::optional<HomeModule> currentModule;
  SongsSectionTab songsTab = SongsSectionTab::catalog;
  // Slot -> whether its two-pane master list is collapsed, as the pane last reported; absent reads as false.
  QHash<int, bool> collapsedPanes;
  std::optional<foundation::DateTime> lastModuleDisabledNotice;
  // Bumped with every notice the shell should show.
  int moduleDisabledNotices = 0;

  bool operator==(const HomeShellState&) const = default;

  bool isCollapsed(int slot) const { return collapsedPanes.value(slot, false); }
};

class HomeShellController : public foundation::StateNotifier<HomeShellState> {
 public:
  static constexpr auto kModuleDisabledThrottle = std::chrono::seconds(5);

  explicit HomeShellController(foundation::Ref& ref);

  // The chat intent, then the module intent.
  void consumeIntents(const HomeShellIntents& intents);
  void consumeChatIntent(const HomeShellIntents& intents);
  // Returns whether a module was opened (an id that cannot be opened changes nothing).
  bool consumeModuleIntent(const HomeShellIntents& intents);

  // A rail tap on slot 0..2: true when `index` is already selected (the caller scrolls its list to the top),
  // else selects it and answers false.
  bool selectSlot(int index);
  // Shows `module` in the module slot; a different module starts with its master list expanded.
  void showModule(const HomeModule& module);
  // A pane's report; stores it when it differs from what is stored (absent counts as false).
  void setPaneCollapsed(int slot, bool collapsed);
  // Forgets the collapsed flags of slots that are hidden.
  void dropCollapsedFlags(bool contactsHidden, bool chatsHidden);

  // An error carried by the chat or contacts list: true (and a notice is due, the membership is fetched
  // again) when it is a module switch-off and the previous notice is at least 5 s old.
  bool noteModuleDisabled(const std::exception_ptr& error);

  // True the first time only: the arrival prompts run once per shell (per signed-in user).
  bool claimArrivalPrompts() { return !std::exchange(arrivalPromptsClaimed_, true); }

 private:
  void openModule(const HomeModule& module, SongsSectionTab songsTab);

  foundation::ProviderContainer& container_;
  std::shared_ptr<foundation::Clock> clock_;
  bool arrivalPromptsClaimed_ = false;
};

std::shared_ptr<HomeShellController> buildHomeShellController(foundation::Ref& ref);

extern const foundation::NotifierProvider<HomeShellController> homeShellControllerProvider;

}  // namespace halvoren
