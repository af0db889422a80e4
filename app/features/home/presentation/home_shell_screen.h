// HomeShellScreen: the signed-in user's main screen at "/home": the side rail on the left and one page stack
// of four slots — the church tab, contacts, chats and the module slot — of which the rail selects one. It
// consumes the home intents of its location (then returns the location to a bare "/home"), hides the contacts
// and chats slots when they are switched off or a guest has nothing to chat about, reports module switch-offs
// (at most once per 5 s), hosts the shell search at the bottom of the page and runs the arrival prompts once.
// The slot shown first is built alone; the others (and the reads of their caches) follow once it has had its
// frame, or the content it waits for (HomePaneHost::holdOtherSlots), at the latest 3 s after the shell; the
// rail builds a slot it selects at once. A pane replaced while it has the keyboard (the window's texts built
// again in another language, another module opened in its slot) keeps it, out of sight, until the new pane's
// control of the same name, else its first control, takes it; a slot brought to the front over one with the
// keyboard gives it to its first control.
//
//   auto* shell = new HomeShellScreen(container, HomeShellIntents::fromRoute(state.location, state.extra));
//
// The screens of the slots and modules come from homePaneRegistryProvider; a slot without one shows the
// "under construction" placeholder. The shell's state lives in homeShellControllerProvider, so the new
// widget the router builds for each "/home" location carries on where the last one stopped. Widgets:
// "home-shell", "home-page-stack", "home-slot-<n>", the rail's items (HomeShellNavRail). UI thread only.
#pragma once

#include "app/core/ui/common/focus_ring.h"
#include "app/features/home/application/home_pane_registry.h"
#include "app/features/home/application/home_shell_controller.h"
#include "app/features/home/application/home_shell_intents.h"
#include "app/features/home/application/home_shell_layout.h"
#include "app/features/home/application/home_shell_sources.h"
#include "app/features/home/application/more_modules.h"
#include "foundation/async/lifetime.h"
#include "foundation/async/timer.h"
#include "foundation/di/consumer_scope.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QStackedWidget;

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class HomeShellNavRail;
class HomeShellSearch;

class HomeShellScreen : public QWidget, public FocusOnReturn {
  Q_OBJECT

 public:
  // `pageKey`: the router page this shell is (RouteState::pageKey), to tell whether it is the page on top;
  // without one the shell counts as on top while the top page's path is "/home".
  HomeShellScreen(foundation::ProviderContainer& container, HomeShellIntents intents, QString pageKey = {},
                  QWidget* parent = nullptr);
  ~HomeShellScreen() override;

  // New inputs for this shell (the same page rebuilt with another location).
  void setIntents(HomeShellIntents intents);

  const HomeShellLayout& layoutState() const { return layout_; }
  const HomeShellState& shellState() const { return state_; }
  // The content shown in slot `slot` (the pane or placeholder; null for a hidden slot).
  QWidget* slotContent(int slot) const;
  HomeShellNavRail* navRail() const { return rail_; }
  HomeShellSearch* search() const { return search_; }
  // Back from a page over the shell, the keyboard that had left a control now gone (its section replaced
  // meanwhile, as Ctrl+, does) goes to the first control of the section in front.
  QWidget* focusOnReturn() const override;

  // The rail's callbacks.
  void onTabSelected(int index);
  void openModuleFromRail(const MoreModuleEntry& entry);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  class SlotHost;
  void watchSources();

  void consumeIntents(const HomeShellIntents& intents, bool chatChanged, bool moduleChanged);
  void returnToBareHomeAfterFrame(QStringList keys);
  void render();
  // Brings slot `slot` to the front; a keyboard in the slot it covers goes to the new one's first control.
  void showSlot(int slot);
  // Gives the keyboard kept by a pane that was replaced to the new pane in its slot; `again`: one frame more
  // for a pane that opens its detail once it is shown.
  void handOverKeyboard(bool again);
  void buildSlot(int slot);
  // The slots other than the one shown first, once it has had its frame or the content it waits for.
  void buildOtherSlots();
  // The shown slot has its first content (or holds nothing back): noted for the window, then the others.
  void noteFirstContent();
  std::function<void()> holdOtherSlotsFor(int slot);
  QWidget* buildPane(const HomePaneKey& key, int slot);
  // The factory of the pane the key names, or null (no pane of its own: a placeholder or a centred page).
  const HomePaneFactory* paneFactoryFor(const std::optional<HomePaneKey>& key) const;
  void applyPaneInputs();
  // The pane in the slot's content (the content itself, or inside a centring column or an elevated surface);
  // found once per content, since every render (each new count of the badge) hands it its inputs.
  HomePane* paneIn(int slot, QWidget* content);
  void onModuleListError(const std::exception_ptr& error);
  void startArrivalPrompts();
  // Toasts the change the local database could not keep that no window has told yet, once the home has had
  // its first frame (before it, the window may not be there to carry the toast).
  void showDueUnkeptChange();
  HomePaneInputs inputsFor(int slot) const;
  std::optional<HomePaneKey> paneKeyFor(int slot) const;

  foundation::ConsumerScope scope_;
  std::shared_ptr<foundation::Clock> clock_;
  std::shared_ptr<HomeShellController> controller_;
  HomeShellIntents intents_;
  QString pageKey_;
  HomeShellState state_;
  HomeShellFacts facts_;
  HomeShellLayout layout_;
  HomeBadgeCount chatsBadge_;
  bool twoPane_ = false;
  bool dropQueued_ = false;
  bool otherSlotsDue_ = false;
  bool otherSlotsHeld_ = false;
  bool handOverDue_ = false;
  bool framed_ = false;

  HomeShellNavRail* rail_ = nullptr;
  QWidget* page_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  HomeShellSearch* search_ = nullptr;
  std::array<SlotHost*, 4> slots_{};
  // What each slot was built for, to rebuild only when that changes.
  std::array<std::optional<QString>, 4> builtFor_{};
  struct FoundPane {
    QPointer<QWidget> content;
    QPointer<QWidget> pane;
  };
  std::array<FoundPane, 4> foundPanes_{};
  std::vector<std::unique_ptr<HomePaneHost>> paneHosts_;
  std::vector<foundation::Timer> frameTimers_;
  foundation::Lifetime lifetime_;
};

}  // namespace halvoren
