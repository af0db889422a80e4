// ScrollToTopTapZone: the empty area of a top bar: a tap there scrolls the screen's main list (the nearest
// ScrollToTopBinding's) back to the top. Outside a binding it does nothing and lets every click through.
// Object name "scroll-to-top-tap-zone"; not announced to accessibility.
//
// Top bars place it behind their buttons and titles.
//
// UI thread only.
#pragma once

#include <QtWidgets/QWidget>

namespace halvoren {

class ScrollToTopTapZone : public QWidget {
  Q_OBJECT

 public:
  explicit ScrollToTopTapZone(QWidget* parent = nullptr);

 protected:
  bool event(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void updateActive();
};

}  // namespace halvoren
