// SliverFloatingTopBarInset: the empty header at the start of a list that scrolls under a floating top bar,
// so that the list's first item starts below the bar: as high as the bar row plus the top safe-area inset
// (none on desktop).
//
//   listLayout->insertWidget(0, new SliverFloatingTopBarInset);
//
// UI thread only.
#pragma once

#include <QtWidgets/QWidget>

namespace halvoren {

// The height of the inset for a top safe-area inset of `topInset`.
int floatingTopBarInsetHeight(int topInset = 0);

class SliverFloatingTopBarInset : public QWidget {
  Q_OBJECT

 public:
  explicit SliverFloatingTopBarInset(int topInset = 0, QWidget* parent = nullptr);
  QSize sizeHint() const override { return QSize(0, floatingTopBarInsetHeight(topInset_)); }

 private:
  int topInset_;
};

}  // namespace halvoren
