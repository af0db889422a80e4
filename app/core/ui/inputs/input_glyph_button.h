// InputGlyphButton: a glyph of the icon font that acts as a small button inside an input (the clear glyph of
// search fields, the show/hide toggle of password fields, the picker's clear button).
//
//   auto* clear = new InputGlyphButton(Icons::xCircle, IconStyle::fill, 20, this);
//   clear->setColor([](const QWidget* w) { return kitColors(w).labelTertiary; });
//   clear->setOnTap([controller] { controller->clear(); });
//
// UI thread only.
#pragma once

#include "app/core/theme/icons.h"
#include "app/core/ui/common/tap_target.h"

#include <functional>

namespace halvoren {

class InputGlyphButton : public TapTarget {
  Q_OBJECT

 public:
  using ColorOf = std::function<QColor(const QWidget*)>;

  InputGlyphButton(char32_t glyph, IconStyle style, double size, QWidget* parent = nullptr);

  void setGlyph(char32_t glyph);
  char32_t glyph() const { return glyph_; }
  void setColor(ColorOf color);
  // The radius of the circular pressed highlight, centred on the glyph (0: none).
  void setInkRadius(double radius);

  QSize sizeHint() const override;

 protected:
  // An icon says nothing to a pointer: its accessible name is its tooltip.
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  char32_t glyph_;
  IconStyle style_;
  double size_;
  double inkRadius_ = 0;
  ColorOf color_;
};

}  // namespace halvoren
