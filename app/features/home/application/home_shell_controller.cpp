#include "app/features/home/application/home_shell_controller.h"

#include "app/core/auth/current_user.h"
#include "app/core/errors/module_disabled_exception.h"
#include "app/features/home/domain/home_slots.h"
#include "app/features/home/domain/workspace_membership.h"
#include "foundation/async/clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"

namespace halvoren {

namespace {

std::optional<std::optional<qint64>> shellLoadedUserId(
    const foundation::AsyncValue<std::optional<qint64>>& value) {
  if (const auto* id = value.valueOrNull()) return *id;
  return std::nullopt;
}

constexpr int kModuleSlot = static_cast<int>(HomeSlot::module);

}  // namespace

std::shared_ptr<HomeShellController> buildHomeShellController(foundation::Ref& ref) {
  // Another signed-in user gets a fresh shell.
  ref.watch(currentUserIdProvider.select(shellLoadedUserId));
  return std::make_shared<HomeShellController>(ref);
}

HomeShellController::HomeShellController(foundation::Ref& ref)
    : StateNotifier(HomeShellState{}),
      container_(ref.container()),
      clock_(ref.read(foundation::clockProvider)) {}

void HomeShellController::consumeIntents(const HomeShellIntents& intents) {
  consumeChatIntent(intents);
  consumeModuleIntent(intents);
}

void HomeShellController::consumeChatIntent(const HomeShellIntents& intents) {
  if (!intents.chat && !intents.draftContact) return;
  HomeShellState next = state();
  next.selectedSlot = static_cast<int>(HomeSlot::chats);
  if (intents.chat) {
    next.chatToOpen = intents.chat;
    next.draftContact.reset();
  } else {
    next.draftContact = intents.draftContact;
    next.chatToOpen.reset();
  }
  setState(std::move(next));
}

bool HomeShellController::consumeModuleIntent(const HomeShellIntents& intents) {
  if (!intents.module) return false;
  const auto module = openableHomeModule(*intents.module);
  if (!module) return false;
  openModule(*module, intents.songsTab.value_or(SongsSectionTab::catalog));
  return true;
}

bool HomeShellController::selectSlot(int index) {
  if (index == state().selectedSlot) return true;
  HomeShellState next = state();
  next.selectedSlot = index;
  setState(std::move(next));
  return false;
}

void HomeShellController::showModule(const HomeModule& module) { openModule(module, state().songsTab); }

void HomeShellController::openModule(const HomeModule& module, SongsSectionTab songsTab) {
  HomeShellState next = state();
  if (!next.currentModule || next.currentModule->id != module.id)
    next.collapsedPanes.insert(kModuleSlot, false);
  next.currentModule = module;
  next.songsTab = songsTab;
  next.selectedSlot = kModuleSlot;
  setState(std::move(next));
}

void HomeShellController::setPaneCollapsed(int slot, bool collapsed) {
  if (state().isCollapsed(slot) == collapsed) return;
  HomeShellState next = state();
  next.collapsedPanes.insert(slot, collapsed);
  setState(std::move(next));
}

void HomeShellController::dropCollapsedFlags(bool contactsHidden, bool chatsHidden) {
  HomeShellState next = state();
  if (contactsHidden) next.collapsedPanes.remove(static_cast<int>(HomeSlot::contacts));
  if (chatsHidden) next.collapsedPanes.remove(static_cast<int>(HomeSlot::chats));
  setState(std::move(next));
}

bool HomeShellController::noteModuleDisabled(const std::exception_ptr& error) {
  if (!error || !isModuleDisabledError(error)) return false;
  const foundation::DateTime now = clock_->now();
  const auto& last = state().lastModuleDisabledNotice;
  if (last && now - *last < std::chrono::duration_cast<std::chrono::microseconds>(kModuleDisabledThrottle)) {
    return false;
  }
  HomeShellState next = state();
  next.lastModuleDisabledNotice = now;
  ++next.moduleDisabledNotices;
  setState(std::move(next));
  // The module map is fetched again; the rules then hide what was switched off.
  container_.invalidate(myWorkspaceMembershipProvider);
  return true;
}

const foundation::NotifierProvider<HomeShellController> homeShellControllerProvider =
    foundation::NotifierProvider<HomeShellController>::keepAlive(
        QStringLiteral("homeShellControllerProvider"), buildHomeShellController);

}  // namespace halvoren
