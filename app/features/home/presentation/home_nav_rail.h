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
// A count that rises is said once, as the item reads; a burst of counts in one turn is said once, with its
// last counts. HomeNavRailCountNews holds the rule of which rises are news.
//
// The list scrolls by the wheel, by dragging it or its bar, and by itself to bring a newly selected item, or
// else an item that has just got a count, into view. A soft fade marks an edge where items are cut off; the
// thin bar shows while the pointer is over the rail.
//
// setSections rebuilds the items; UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"
#include "app/features/home/presentation/home_nav_rail_count_news.h"
#include "app/features/home/presentation/home_nav_rail_destination.h"
#include "app/features/home/presentation/home_nav_rail_item.h"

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
  // Which rises of the counts are news, and whether a telling waits for the current burst to end.
  HomeNavRailCountNews countNews_;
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
