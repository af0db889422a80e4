#include "app/features/home/presentation/home_nav_rail_count_news.h"

#include "app/features/home/presentation/home_nav_rail_destination.h"

#include <utility>

namespace halvoren {

QStringList HomeNavRailCountNews::risen(const QList<HomeNavRailDestination*>& items) {
  QStringList said;
  QHash<QString, int> told;
  for (HomeNavRailDestination* destination : items) {
    const HomeNavRailItem& shown = destination->item();
    // A count still loading is not compared: what it ends with is its start, not a rise.
    if (!shown.countLoaded) continue;
    told.insert(shown.key, shown.count);
    // An item whose first load has just ended (however late), or new to the rail (a module that came in), did
    // not rise; the focused one is heard by its name.
    const auto before = told_.constFind(shown.key);
    if (before == told_.cend() || shown.count <= *before) continue;
    if (destination->hasFocus() || !destination->isVisible()) continue;
    said << destination->accessibleText();
  }
  told_ = std::move(told);
  return said;
}

}  // namespace halvoren
