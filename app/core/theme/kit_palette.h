// KitPalette: the kit palette (background levels, twelve hues, fills, greys, labels, separators) of one
// brightness.
//
// Besides the light and dark sets that the themes carry there are two increased-contrast sets, which the song
// text styles pick directly by brightness.
//
//   const KitPalette& k = kitColors(this);                  // theme_lookup.h
//   painter.setPen(k.labelSecondary);
//
// An immutable value; copy freely, any thread.
#pragma once

#include <QtGui/QColor>

#include <optional>

namespace halvoren {

struct KitPalette {
  QColor bgPrimary;
  QColor bgSecondary;
  QColor bgTertiary;
  QColor bgPrimaryElevated;
  QColor bgSecondaryElevated;
  QColor bgTertiaryElevated;
  QColor bgGroupedPrimary;
  QColor bgGroupedSecondary;
  QColor bgGroupedTertiary;
  QColor bgGroupedPrimaryElevated;
  QColor bgGroupedSecondaryElevated;
  QColor bgGroupedTertiaryElevated;
  QColor red;
  QColor orange;
  QColor yellow;
  QColor green;
  QColor mint;
  QColor teal;
  QColor cyan;
  QColor blue;
  QColor indigo;
  QColor purple;
  QColor pink;
  QColor brown;
  QColor fillPrimary;
  QColor fillSecondary;
  QColor fillTertiary;
  QColor fillQuaternary;
  QColor borderStrong;
  QColor fillMuted;
  QColor onColor;
  QColor gray;
  QColor gray2;
  QColor gray3;
  QColor gray5;
  QColor labelPrimary;
  QColor labelSecondary;
  QColor labelTertiary;
  QColor labelQuaternary;
  QColor textStrong;
  QColor textMuted;
  QColor labelFaint;
  QColor separatorOpaque;
  QColor separator;
  QColor fillSubtle;
  QColor dimming;
  QColor redAlpha50;
  QColor redAlpha20;
  QColor redAlpha14;
  QColor neutralMid;
  QColor neutralDeep;
  QColor neutralLight;

  static const KitPalette& light();
  static const KitPalette& dark();
  static const KitPalette& lightHighContrast();
  static const KitPalette& darkHighContrast();

  // The twelve background levels a copy may replace; the fields left empty keep their colour.
  struct Backgrounds {
    std::optional<QColor> bgPrimary;
    std::optional<QColor> bgSecondary;
    std::optional<QColor> bgTertiary;
    std::optional<QColor> bgPrimaryElevated;
    std::optional<QColor> bgSecondaryElevated;
    std::optional<QColor> bgTertiaryElevated;
    std::optional<QColor> bgGroupedPrimary;
    std::optional<QColor> bgGroupedSecondary;
    std::optional<QColor> bgGroupedTertiary;
    std::optional<QColor> bgGroupedPrimaryElevated;
    std::optional<QColor> bgGroupedSecondaryElevated;
    std::optional<QColor> bgGroupedTertiaryElevated;
  };
  KitPalette copyWith(const Backgrounds& replaced) const;

  // Every colour interpolated towards `other` at `t`; itself when `other` is absent.
  KitPalette lerp(const KitPalette* other, double t) const;

  // The twelve hues in the order that seeds pick them (avatars, accent colours): blue, green, orange, pink,
  // purple, teal, indigo, red, mint, cyan, brown, yellow.
  QColor seededHue(qint64 seed) const;

  bool operator==(const KitPalette&) const = default;
};

}  // namespace halvoren
