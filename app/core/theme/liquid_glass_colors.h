// LiquidGlassColors: four glass greys carried by both themes. No control reads them through a getter; whoever
// needs them takes them from the theme: `themeOf(this).liquidGlass`.
//
// An immutable value; copy freely, any thread.
#pragma once

#include <QtGui/QColor>

namespace halvoren {

struct LiquidGlassColors {
  QColor glassStrong;
  QColor glassMedium;
  QColor glassSoft;
  QColor glassFaint;

  static const LiquidGlassColors& light();
  static const LiquidGlassColors& dark();

  // Every colour interpolated towards `other` at `t`; itself when `other` is absent.
  LiquidGlassColors lerp(const LiquidGlassColors* other, double t) const;

  bool operator==(const LiquidGlassColors&) const = default;
};

}  // namespace halvoren
