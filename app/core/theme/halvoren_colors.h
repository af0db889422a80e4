// HalvorenColors: the app palette (page and card surfaces, text, accent, status tones) of one brightness.
//
// Controls never hold a palette: they ask for the one in force where they are painted, so a theme switch or a
// raised pane recolours them on the next paint.
//
//   const HalvorenColors& c = colors(this);                 // theme_lookup.h
//   painter.fillRect(rect(), c.background);
//   auto raised = HalvorenColors::dark().copyWith({.surface = QColor::fromRgba(0xFF2C2C2E)});
//
// An immutable value; copy freely, any thread.
#pragma once

#include <QtGui/QColor>

#include <cstddef>
#include <optional>

namespace halvoren {

enum class FeedbackKind;

struct HalvorenColors {
  QColor background;
  QColor surface;
  QColor surfaceAlt;
  QColor surfaceElevated;
  QColor card;
  QColor surfaceOverlay;
  QColor surfaceHighest;
  QColor accent;
  QColor textPrimary;
  QColor textSecondary;
  QColor onAccent;
  QColor textTertiary;
  QColor textDisabled;
  QColor border;
  QColor icon;
  QColor destructive;
  QColor accentDeep;
  QColor gold;
  QColor onGold;
  QColor error;
  QColor errorSurface;
  QColor success;
  QColor successSurface;
  QColor info;
  QColor infoSurface;
  QColor warning;
  QColor warningSurface;

  static const HalvorenColors& light();
  static const HalvorenColors& dark();

  // The surfaces a copy may replace; the fields left empty keep their colour.
  struct Surfaces {
    std::optional<QColor> background;
    std::optional<QColor> card;
    std::optional<QColor> surface;
    std::optional<QColor> surfaceAlt;
    std::optional<QColor> surfaceElevated;
    std::optional<QColor> surfaceOverlay;
  };
  HalvorenColors copyWith(const Surfaces& replaced) const;

  // Every colour interpolated towards `other` at `t`; itself when `other` is absent.
  HalvorenColors lerp(const HalvorenColors* other, double t) const;

  // The tone and surface colour of a status kind (error, warning, success, info).
  QColor toneOf(FeedbackKind kind) const;
  QColor surfaceOf(FeedbackKind kind) const;

  bool operator==(const HalvorenColors&) const = default;
};

// Per-channel linear interpolation of two ARGB colours, alpha included; `t` is not clamped.
QColor lerpColor(const QColor& a, const QColor& b, double t);

// Each of a palette's colour `fields` taken `t` of the way from `from` to `to` (the rest as a new palette has
// them); `from` itself without `to`. The palettes keep their fields in a table for this.
template <typename Palette, std::size_t N>
Palette lerpPaletteFields(const Palette& from, const Palette* to, double t,
                          QColor Palette::*const (&fields)[N]) {
  if (!to) return from;
  Palette result;
  for (auto field : fields) result.*field = lerpColor(from.*field, to->*field, t);
  return result;
}

// An ARGB constant as a colour: argb(0xFF1C1C1E).
inline QColor argb(QRgb value) { return QColor::fromRgba(value); }

// `color` with its alpha multiplied by `opacity` (0..1).
QColor withOpacity(const QColor& color, double opacity);

}  // namespace halvoren
