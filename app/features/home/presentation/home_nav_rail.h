// HomeNavRail: the vertical navigation rail on the left of the home shell, 88 wide: sections of items (icon,
// label, selection plate, count badge, release tag), an optional caption per section, and a search button at
// the bottom. It knows nothing of the home shell: HomeShellNavRail fills it.
//
//   HomeNavRailItem chats;
//   chats.key = u"home-rail-chats"_s;                 // the item's objectName
//   chats.icon = HomeGlyphs::chats;
//   chats.label = u"Chats"_s;
//   chats.count = 3;
//   chats.onTap = [this] { select(2); };
//   rail->setSections({HomeNavRailSection{{chats}}});
//   rail->setOnSearch([this] { openSearch(); }, u"Search"_s);
//
// setSections rebuilds the items; UI thread only.
#pragma once

#include "app/core/ui/badges/module_tag_badge.h"
#include "app/core/ui/common/tap_target.h"

#include <QtCore/QList>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QPainter;
class QScrollArea;
class QVBoxLayout;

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

// One item of the rail.
class HomeNavRailDestination : public TapTarget {
  Q_OBJECT

 public:
  explicit HomeNavRailDestination(HomeNavRailItem item, QWidget* parent = nullptr);

  const HomeNavRailItem& item() const { return item_; }
  // The colour its icon and label are drawn in.
  QColor contentColor() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double labelBlockHeight() const;

  HomeNavRailItem item_;
};

class HomeNavRail : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 88;

  explicit HomeNavRail(QWidget* parent = nullptr);

  void setSections(QList<HomeNavRailSection> sections);
  void setOnSearch(std::function<void()> onSearch, const QString& tooltip);

  // The item whose key is `key`, or null.
  HomeNavRailDestination* destination(const QString& key) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QScrollArea* scroll_;
  QWidget* content_;
  QVBoxLayout* column_;
  TapTarget* search_;
};

}  // namespace halvoren
