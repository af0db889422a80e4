// HomeNavRailItem and HomeNavRailSection: what the home shell's navigation rail shows, section by section:
// each item's icon (or a painter of its own), label, selection, count badge and release tag, and what a tap
// on it does. Plain values, copied freely; HomeNavRail (home_nav_rail.h) shows them.
//
//   HomeNavRailItem chats{.key = u"home-rail-chats"_s, .icon = HomeGlyphs::chats, .label = u"Chats"_s};
//   chats.count = 3;
//   rail->setSections({HomeNavRailSection{{chats}}});
//
// Any thread; the callbacks run where the rail runs them (the UI thread).
#pragma once

#include "app/core/ui/badges/module_tag_badge.h"

#include <QtCore/QList>
#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtGui/QColor>

#include <functional>
#include <optional>

class QPainter;

namespace halvoren {

// Draws an item's icon in place of its glyph: (painter, box, size, colour, selected).
using HomeNavRailIconPainter = std::function<void(QPainter&, const QRectF&, double, const QColor&, bool)>;

struct HomeNavRailItem {
  QString key;
  char32_t icon = 0;
  char32_t selectedIcon = 0;
  HomeNavRailIconPainter iconPainter;
  QString label;
  bool selected = false;
  int count = 0;
  // Whether the count is of unread messages ("Chats, 3 unread"); another count (a module's groups, its tasks
  // that need attention) is read as the number alone ("Small groups, 40").
  bool countIsUnread = false;
  // Whether the count's first load is done (the stored count, then the first sync's): until then it changes
  // as its list comes in, and no change of it is said.
  bool countLoaded = true;
  std::optional<QColor> countColor;
  ModuleTileBadge tag = ModuleTileBadge::none;
  bool enabled = true;
  bool dimmed = false;
  std::function<void()> onTap;
};

struct HomeNavRailSection {
  QList<HomeNavRailItem> items;
  std::optional<QString> caption;
  std::optional<char32_t> captionIcon;
};

}  // namespace halvoren
