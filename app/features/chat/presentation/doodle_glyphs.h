// The doodle wallpaper's 17 line drawings, each one path in a 24 × 24 box (origin top-left, y down), meant to
// be stroked, never filled.
//
//   painter.strokePath(doodleGlyphPath(DoodleGlyph::heart), pen);   // built once, shared ever after
//
// doodleGlyphPath keeps every glyph it built for the rest of the process; UI thread (the painters' thread).
#pragma once

#include <QtGui/QPainterPath>

namespace halvoren {

enum class DoodleGlyph {
  bubble,
  heart,
  sparkle,
  plane,
  sun,
  note,
  smile,
  envelope,
  camera,
  gift,
  bell,
  flag,
  coffee,
  book,
  balloon,
  mic,
  headphones,
};
inline constexpr int kDoodleGlyphCount = 17;

// A new path of the glyph.
QPainterPath buildDoodleGlyphPath(DoodleGlyph glyph);
// The glyph's path, built on first use; the same object on every later call.
const QPainterPath& doodleGlyphPath(DoodleGlyph glyph);

}  // namespace halvoren
