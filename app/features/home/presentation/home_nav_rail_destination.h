// HomeNavRailDestination: one item of the home shell's navigation rail, a tab of the window's sections: its
// icon on the selection plate, its label broken between words into at most three lines (its type made
// smaller for a word wider than the item, never cut), its count badge and release tag. It reads as
// its label and count ("Chats, 3 unread"); Up and Down move the keyboard to the item above or below, across
// sections. HomeNavRail makes and lays them out.
//
//   auto* chats = new HomeNavRailDestination(item, column);
//   chats->setItem(next);   // a new count or selection: the same widget, so a press in progress still taps
//
// UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"
#include "app/features/home/presentation/home_nav_rail_item.h"

#include <QtCore/QStringList>
#include <QtGui/QFont>

#include <optional>

namespace halvoren {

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
  struct WrappedLabel {
    QString label;
    QFont font;
    double width = 0;
    QFont shownFont;  // `font`, smaller when the label's widest word would not fit `width` in it
    QStringList lines;
  };
  // The label in `font` within `width`: its type made to fit its widest word, broken only between words,
  // once for the layouts' size questions and the paint.
  const WrappedLabel& wrappedLabel(const QFont& font, double width) const;

  HomeNavRailItem item_;
  mutable std::optional<WrappedLabel> wrapped_;
};

}  // namespace halvoren
