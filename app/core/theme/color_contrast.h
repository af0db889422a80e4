// Colour contrast as the accessibility guidelines measure it, and the dimmed label colour of a disabled
// control that stays readable.
//
//   const double ratio = contrastRatio(label, fill);                    // 1 … 21
//   const QColor dimmed = disabledLabelColor(c.accent, {c.background, c.surface});
//
// A disabled control is drawn dimmed, but its label keeps at least kDisabledLabelMinContrast against every
// backdrop it may sit on: dimming stops where the label would become hard to read.
//
// Pure functions; any thread.
#pragma once

#include <QtGui/QColor>

#include <initializer_list>

namespace halvoren {

// The least contrast a disabled label keeps with its backdrop (the guidelines' minimum for large text and
// interface components).
inline constexpr double kDisabledLabelMinContrast = 3.0;
// How far a disabled control's label is faded when the backdrop allows it.
inline constexpr double kDisabledLabelOpacity = 0.4;

// Relative luminance of the colour's opaque part (0 black … 1 white).
double relativeLuminance(const QColor& color);
// (lighter + 0.05) / (darker + 0.05) of two opaque colours.
double contrastRatio(const QColor& a, const QColor& b);
// `top` (with its alpha) painted over the opaque `bottom`.
QColor compositeOver(const QColor& top, const QColor& bottom);

// `label` faded for a disabled control over each opaque colour of `backdrops`: at kDisabledLabelOpacity when
// that keeps the minimum contrast on every backdrop, else faded less; a label that lacks the contrast even at
// full strength is moved towards black or white until it has it. The result is translucent when faded.
QColor disabledLabelColor(const QColor& label, std::initializer_list<QColor> backdrops);

}  // namespace halvoren
