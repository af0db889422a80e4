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
// A count that rises is said once, politely, as the item reads ("Chats, 3 unread"), without moving the
// keyboard: a reader speaks a name changed away from the focus not at all, and the focused item's own new
// name is spoken already. A burst of counts in one turn is said once, with its last counts. An item's count
// while its source is still loading (from nothing to the stored count, then the first sync's) and the count
// its first load ends with, however late, are not news and are not said; a rise after it is, whatever the
// other items' sources are still doing.
//
// The list scrolls by the wheel, by dragging it or its bar, and by itself to bring a newly selected item, or
// else an item that has just got a count, into view. A soft fade marks an edge where items are cut off; the
// thin bar shows while the pointer is over the rail.
//
// setSections rebuilds the items; UI thread only.
#pragma once

#include "app/core/ui/badges/module_tag_badge.h"
#include "app/core/ui/common/tap_target.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QPainter;
class QScrollArea;
class QScrollBar;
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

// One item of the rail.
class HomeNavRailDestination : public TapTarget {
  Q_OBJECT

 public:
  explicit HomeNavRailDestination(HomeNavRailItem item, QWidget* parent = nullptr);

  const HomeNavRailItem& item() const { return item_; }
  // Shows `item` in place of the current one (same widget: a press in progress still taps).
  void setItem(HomeNavRailItem item);
  // The colour its icon and label are drawn in.
  QColor contentColor() const;

  QSize sizeHint() const override;
  // A destination is a tab of the window's sections; the one shown is selected.
  QAccessible::Role accessibleRole() const override { return QAccessible::PageTab; }
  bool accessibleSelected() const override { return item_.selected; }
  // Its label and, when its badge shows a count, the count ("Chats, 3 unread", "Small groups, 40").
  QString accessibleText() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Up and Down move the focus to the item above or below (across sections), as in a list of tabs.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  double labelBlockHeight() const;
  // The label's lines in `font` within `width`, wrapped once for the layouts' size questions and the paint.
  const QStringList& labelLines(const QFont& font, double width) const;

  HomeNavRailItem item_;
  struct WrappedLabel {
    QString label;
    QFont font;
    double width = 0;
    QStringList lines;
  };
  mutable std::optional<WrappedLabel> wrapped_;
};

class HomeNavRail : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 88;

  explicit HomeNavRail(QWidget* parent = nullptr);
  ~HomeNavRail() override;

  void setSections(QList<HomeNavRailSection> sections);
  void setOnSearch(std::function<void()> onSearch, const QString& tooltip);

  // The item whose key is `key`, or null.
  HomeNavRailDestination* destination(const QString& key) const;
  // The scrolling list (its viewport shows the items).
  QScrollArea* scrollArea() const { return scroll_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  // Follows the list's position: the fades at the edges that cut items off, the bar's range and position.
  void syncScrollState();
  void placeOverlays();
  void updateBarVisibility();
  // Scrolls the list so that `target` shows clear of the fades.
  void bringIntoView(HomeNavRailDestination* target);
  // A press on the list that moves far enough scrolls it instead of tapping; true when it took the event.
  bool handleDrag(QObject* watched, QEvent* event);
  // Makes one item the rail's Tab stop: the focused one, else `selected`, else the first enabled one.
  void keepOneTabStop(HomeNavRailDestination* selected);
  // Replaces the column's widgets with those of `sections`.
  void rebuildColumn(QList<HomeNavRailSection>& sections);
  // Says the items whose count rose since the counts last told.
  void tellRisenCounts();

  QScrollArea* scroll_;
  QWidget* viewport_;
  QWidget* content_;
  QVBoxLayout* column_;
  TapTarget* search_;
  QWidget* topFade_;
  QWidget* bottomFade_;
  QScrollBar* bar_;
  bool hovered_ = false;
  // What the last sections showed: the selected item's key and each item's count.
  std::optional<QString> selectedKey_;
  QHash<QString, int> counts_;
  // The counts as last told to screen readers, of the items whose first load was done then, and whether a
  // telling waits for the current burst to end.
  QHash<QString, int> toldCounts_;
  bool tellQueued_ = false;
  // A press on the list that may become a drag.
  struct Drag {
    QPointF origin;  // on the screen
    int originValue = 0;
    QPointer<TapTarget> target;
    bool dragging = false;
  };
  std::optional<Drag> drag_;
  // The item to bring into view once the items are laid out.
  struct PendingScroll {
    QString key;
    bool selection = false;  // a new selection, which a new count does not displace
  };
  std::optional<PendingScroll> pendingScroll_;
  int scrollGeneration_ = 0;
  // The items of the last sections, in order, and what their layout showed: each caption and item key.
  QList<HomeNavRailDestination*> items_;
  QStringList shape_;
};

}  // namespace halvoren
