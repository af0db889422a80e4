// RoundButton: the 44 px round button of the top bars (back, AuthTopBarIconButton, AuthTopBarCheckButton): a
// filled circle with a 20 px icon, a shadow while enabled, disabled without a callback.
//
// Use the concrete buttons; this base holds what they share.
//
// UI thread only.
#pragma once

#include "app/core/theme/icons.h"
#include "app/core/ui/common/tap_target.h"

namespace halvoren {

class RoundButton : public TapTarget {
  Q_OBJECT

 public:
  QSize sizeHint() const override { return QSize(44, 44); }

 protected:
  // An icon says nothing to a pointer: its accessible name is its tooltip.
  bool event(QEvent* event) override;
  RoundButton(char32_t icon, IconStyle iconStyle, QWidget* parent);
  void callbacksChanged() override;
  double focusRingRadius() const override { return height() / 2.0; }
  void paintEvent(QPaintEvent* event) override;

  virtual QColor fillColor() const = 0;
  virtual QColor iconColor() const = 0;

 private:
  char32_t icon_;
  IconStyle iconStyle_;
};

// The fill of the neutral round buttons: surfaceAlt in the dark theme, surface in the light one.
QColor neutralRoundButtonFill(const QWidget* widget);

}  // namespace halvoren
