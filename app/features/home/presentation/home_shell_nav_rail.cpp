#include "app/features/home/presentation/home_shell_nav_rail.h"

#include "app/core/theme/theme_lookup.h"
#include "app/features/home/domain/home_slots.h"
#include "app/features/home/presentation/home_module_visuals.h"
#include "app/l10n/home_strings.h"

#include <QtCore/QEvent>
#include <QtWidgets/QHBoxLayout>

namespace halvoren {

HomeShellNavRail::HomeShellNavRail(foundation::ProviderContainer& container,
                                   HomeShellNavRailCallbacks callbacks, QWidget* parent)
    : QWidget(parent), scope_(container, this), callbacks_(std::move(callbacks)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  rail_ = new HomeNavRail(this);
  layout->addWidget(rail_);
  setFixedWidth(HomeNavRail::kWidth);
  scope_.watch(moreModulesGridProvider, [this](const QList<MoreModuleEntry>& entries) {
    entries_ = entries;
    render();
  });
  scope_.watch(homeWorkspaceLookProvider, [this](const std::shared_ptr<const HomeWorkspaceLook>& look) {
    look_ = look;
    render();
  });
}

void HomeShellNavRail::setInputs(const HomeShellNavRailInputs& inputs) {
  if (inputs == inputs_) return;
  inputs_ = inputs;
  render();
}

void HomeShellNavRail::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) render();
}

void HomeShellNavRail::render() {
  const auto& l10n = HomeStrings::of(this);
  auto select = [this](int slot) {
    return [this, slot] {
      if (callbacks_.onSelectSlot) callbacks_.onSelectSlot(slot);
    };
  };

  HomeNavRailSection places;
  HomeNavRailItem church;
  church.key = QStringLiteral("home-rail-church");
  church.icon = look_ && look_->glyph ? look_->glyph : HomeGlyphs::church;
  church.selectedIcon = look_ && look_->selectedGlyph ? look_->selectedGlyph : church.icon;
  if (look_) church.iconPainter = look_->logoPainter;
  church.label = look_ && !look_->label.isEmpty() ? look_->label : l10n.homeRailChurch();
  church.selected = inputs_.displayedSlot == static_cast<int>(HomeSlot::church);
  church.onTap = select(static_cast<int>(HomeSlot::church));
  places.items << church;

  HomeNavRailItem contacts;
  contacts.key = QStringLiteral("home-rail-contacts");
  contacts.icon = contacts.selectedIcon = HomeGlyphs::contacts;
  contacts.label = l10n.homeRailContacts();
  contacts.selected = inputs_.displayedSlot == static_cast<int>(HomeSlot::contacts);
  contacts.enabled = !inputs_.contactsHidden;
  contacts.dimmed = inputs_.contactsHidden;
  contacts.onTap = select(static_cast<int>(HomeSlot::contacts));
  places.items << contacts;

  HomeNavRailItem chats;
  chats.key = QStringLiteral("home-rail-chats");
  chats.icon = chats.selectedIcon = HomeGlyphs::chats;
  chats.label = l10n.homeRailChats();
  chats.selected = inputs_.displayedSlot == static_cast<int>(HomeSlot::chats);
  chats.count = static_cast<int>(inputs_.chatsHidden ? 0 : inputs_.chatsBadge.count);
  chats.countIsUnread = true;
  chats.countLoaded = inputs_.chatsBadge.firstLoadDone;
  chats.enabled = !inputs_.chatsHidden;
  chats.dimmed = inputs_.chatsHidden;
  chats.onTap = select(static_cast<int>(HomeSlot::chats));
  places.items << chats;

  HomeNavRailSection modules;
  modules.caption = l10n.homeRailMore();
  modules.captionIcon = HomeGlyphs::more;
  for (const MoreModuleEntry& entry : entries_) {
    HomeNavRailItem item;
    item.key = QStringLiteral("home-rail-module-") + moduleIdName(entry.module.id);
    item.icon = item.selectedIcon = moduleGlyph(entry.module.id);
    item.label = moduleLabel(entry.module.id, l10n);
    item.selected = inputs_.displayedSlot == static_cast<int>(HomeSlot::module) &&
                    inputs_.currentModule == entry.module.id;
    item.count = entry.badge == ModuleTileBadge::counter ? entry.count : 0;
    item.countLoaded = entry.countLoaded;
    item.countColor = colors(this).accent;
    item.tag = entry.badge == ModuleTileBadge::counter ? ModuleTileBadge::none : entry.badge;
    item.dimmed = entry.status != ModuleTileStatus::available;
    item.onTap = [this, entry] {
      if (callbacks_.onOpenModule) callbacks_.onOpenModule(entry);
    };
    modules.items << item;
  }
  rail_->setSections({places, modules});
  rail_->setOnSearch(
      [this] {
        if (callbacks_.onOpenSearch) callbacks_.onOpenSearch();
      },
      l10n.homeSearch());
}

const foundation::Provider<std::shared_ptr<const HomeWorkspaceLook>> homeWorkspaceLookProvider =
    foundation::Provider<std::shared_ptr<const HomeWorkspaceLook>>::keepAlive(
        QStringLiteral("homeWorkspaceLookProvider"),
        [](foundation::Ref&) { return std::shared_ptr<const HomeWorkspaceLook>(); });

}  // namespace halvoren
