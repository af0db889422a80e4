// HomeShellNavRail: the home shell's rail — the workspace's church tab, Contacts and Chats, then under "More"
// one item per module the user may see (with its number or release tag) — built from the shell's inputs and
// the module entries in the container.
//
//   auto* rail = new HomeShellNavRail(container, callbacks, this);
//   rail->setInputs({.displayedSlot = 2, .chatsBadge = {.count = 3, .firstLoadDone = true}});
//
// Item keys: "home-rail-church", "home-rail-contacts", "home-rail-chats", "home-rail-module-<moduleId>", and
// "home-rail-search" for the search button. The workspace's look (label, glyphs, logo) comes from
// homeWorkspaceLookProvider; without one the item reads "Church" with the church glyph. UI thread only.
#pragma once

#include "app/features/home/application/home_shell_sources.h"
#include "app/features/home/application/more_modules.h"
#include "app/features/home/presentation/home_nav_rail.h"
#include "foundation/di/consumer_scope.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

// How the active workspace's kind shows on the rail; the workspace area supplies it.
struct HomeWorkspaceLook {
  QString label;
  char32_t glyph = 0;
  char32_t selectedGlyph = 0;
  // Set when the kind is shown as the workspace's logo.
  HomeNavRailIconPainter logoPainter;
};

extern const foundation::Provider<std::shared_ptr<const HomeWorkspaceLook>> homeWorkspaceLookProvider;

struct HomeShellNavRailInputs {
  int displayedSlot = 2;
  std::optional<ModuleId> currentModule;
  HomeBadgeCount chatsBadge;
  bool contactsHidden = false;
  bool chatsHidden = false;

  bool operator==(const HomeShellNavRailInputs&) const = default;
};

struct HomeShellNavRailCallbacks {
  std::function<void(int slot)> onSelectSlot;
  std::function<void(const MoreModuleEntry& entry)> onOpenModule;
  std::function<void()> onOpenSearch;
};

class HomeShellNavRail : public QWidget {
  Q_OBJECT

 public:
  HomeShellNavRail(foundation::ProviderContainer& container, HomeShellNavRailCallbacks callbacks,
                   QWidget* parent = nullptr);

  void setInputs(const HomeShellNavRailInputs& inputs);
  HomeNavRail* rail() const { return rail_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void render();

  foundation::ConsumerScope scope_;
  HomeShellNavRailCallbacks callbacks_;
  HomeShellNavRailInputs inputs_;
  QList<MoreModuleEntry> entries_;
  std::shared_ptr<const HomeWorkspaceLook> look_;
  HomeNavRail* rail_;
};

}  // namespace halvoren
