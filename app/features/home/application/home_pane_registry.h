// HomePaneRegistry: the screens of the home shell's slots and modules, supplied by the areas that build them
// (the church tab, contacts, chats and every module pane). A slot or module without a registered pane shows
// the "under construction" placeholder.
//
//   auto registry = std::make_shared<HomePaneRegistry>();
//   registry->add(HomePaneKey::chats(), [](foundation::ProviderContainer& c, HomePaneHost& host) -> QWidget*
//   {
//     auto* pane = new ChatMasterDetailPane(c);
//     pane->setOnCollapsedChanged([&host](bool collapsed) { host.reportCollapsed(collapsed); });
//     return pane;
//   });
//   ProviderContainer container({homePaneRegistryProvider.overrideWithValue(registry)});
//
// The factory is called once per pane and shell widget; the shell then tells the pane its inputs through
// HomePaneInputs whenever they change (`HomePane::applyInputs`, for panes that implement the HomePane
// interface). Filled once at start-up, then read-only; UI thread only.
#pragma once

#include "app/features/home/application/home_shell_intents.h"
#include "app/features/home/domain/module_id.h"
#include "app/features/home/domain/songs_section_tab.h"
#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QHash>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace halvoren {

// Which pane: one of the three fixed slots, or a module of the module slot.
struct HomePaneKey {
  enum class Kind { church, contacts, chats, module };
  Kind kind = Kind::church;
  std::optional<ModuleId> module;

  static HomePaneKey church() { return {Kind::church, std::nullopt}; }
  static HomePaneKey contacts() { return {Kind::contacts, std::nullopt}; }
  static HomePaneKey chats() { return {Kind::chats, std::nullopt}; }
  static HomePaneKey ofModule(ModuleId id) { return {Kind::module, id}; }

  bool operator==(const HomePaneKey&) const = default;
};

inline size_t qHash(const HomePaneKey& key, size_t seed = 0) {
  return ::qHash(static_cast<int>(key.kind) * 64 + (key.module ? static_cast<int>(*key.module) + 1 : 0),
                 seed);
}

// What the shell gives its panes. Panes read the fields that concern them: every master-detail pane `active`;
// the chats pane the chat to open, the draft contact and whether the user may start chats; the songs pane
// the songs tab.
struct HomePaneInputs {
  bool active = false;
  std::optional<HomeChatTarget> chatToOpen;
  std::shared_ptr<const std::any> draftContact;
  bool canStartChats = true;
  SongsSectionTab songsTab = SongsSectionTab::catalog;

  bool operator==(const HomePaneInputs&) const = default;
};

// Implemented by a pane that wants its inputs.
class HomePane {
 public:
  virtual ~HomePane() = default;
  virtual void applyInputs(const HomePaneInputs& inputs) = 0;
};

// What a pane may tell the shell.
class HomePaneHost {
 public:
  virtual ~HomePaneHost() = default;
  // Whether the pane's master list is collapsed on a two-pane layout.
  virtual void reportCollapsed(bool collapsed) = 0;
  // The shell builds the slots it does not show after the shown one's first frame. A pane whose first content
  // comes from a read (the chats' cached rows) asks it to wait: the shell builds them once the pane calls the
  // function returned (when that content is on screen), or a few seconds later without it. Hosts that do not
  // wait return an empty function.
  virtual std::function<void()> holdOtherSlots() { return {}; }
};

using HomePaneFactory = std::function<QWidget*(foundation::ProviderContainer& container, HomePaneHost& host)>;

class HomePaneRegistry {
 public:
  void add(HomePaneKey key, HomePaneFactory factory) { factories_.insert(key, std::move(factory)); }
  const HomePaneFactory* factory(const HomePaneKey& key) const {
    auto it = factories_.constFind(key);
    return it == factories_.cend() ? nullptr : &it.value();
  }

 private:
  QHash<HomePaneKey, HomePaneFactory> factories_;
};

// Registers under `key` a pane made from the container alone, which tells the shell each time its list folds
// away or comes back.
//
//   addCollapsingPane<EventsMasterDetailPane>(registry, HomePaneKey::ofModule(ModuleId::events));
template <class Pane>
void addCollapsingPane(HomePaneRegistry& registry, HomePaneKey key) {
  registry.add(key, [](foundation::ProviderContainer& container, HomePaneHost& host) -> QWidget* {
    auto* pane = new Pane(container);
    HomePaneHost* shell = &host;
    pane->setOnCollapsedChanged([shell](bool collapsed) { shell->reportCollapsed(collapsed); });
    return pane;
  });
}

extern const foundation::Provider<std::shared_ptr<const HomePaneRegistry>> homePaneRegistryProvider;

}  // namespace halvoren
