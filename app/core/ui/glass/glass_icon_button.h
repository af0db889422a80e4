// GlassIconButton: a 44 px glass circle with an icon (top-bar actions), optionally with the accent dot that
// marks something new. Without a callback it is disabled: it neither grows when pressed nor reacts.
//
//   auto* search = new GlassIconButton(Icons::magnifyingGlass, u"Search"_s, this);
//   search->setOnTap([this] { openSearch(); });
//   search->setDot(hasUnread);
//
// UI thread only.
#pragma once

#include "app/core/motion/pressable.h"
#include "app/core/theme/icons.h"
#include "app/core/ui/common/tap_target.h"

namespace halvoren {

// Draws the 8 px accent dot 5 px from the top and right edges of `box`.
void paintGlassAccentDot(QPainter& painter, const QWidget* widget, const QRectF& box);

class GlassIconButton : public TapTarget {
  Q_OBJECT

 public:
  GlassIconButton(char32_t icon, QString label, QWidget* parent = nullptr);

  void setDot(bool dot);
  bool hasDot() const { return dot_; }
  char32_t icon() const { return icon_; }
  void setSizes(int buttonSize, int iconSize);
  // The icon font's face: filled, for instance, while the action's filter is in force.
  void setIconStyle(IconStyle style);
  IconStyle iconStyle() const { return iconStyle_; }

  QSize sizeHint() const override { return QSize(buttonSize_, buttonSize_); }
  Pressable& pressable() { return press_; }
  bool accessibleSelected() const override { return dot_; }

 protected:
  // An icon says nothing to a pointer: its accessible name is its tooltip.
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void callbacksChanged() override;
  double focusRingRadius() const override { return height() / 2.0; }

 private:
  char32_t icon_;
  bool dot_ = false;
  int buttonSize_ = 44;
  int iconSize_ = 24;
  IconStyle iconStyle_ = IconStyle::regular;
  QWidget* dotMarker_;
  Pressable press_;
};

}  // namespace halvoren
