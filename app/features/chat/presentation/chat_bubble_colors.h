// The colours of message bubbles: the outgoing and incoming fills of the theme in force, and the colours of
// the meta row and of reaction pills that stay readable on a given fill.
//
//   const auto fill = ChatPalette::of(view).fill(outgoing);
//   const auto meta = MetaRowColors::resolve(colors(view).accent, fill);   // time, ticks, read ticks
//   const auto pill = ReactionPillColors::resolve(colors(view).accent, fill, reaction.reactedByMe);
//
// Pure values; the palette getter reads the theme on the UI thread.
#pragma once

#include <QtGui/QColor>

class QWidget;

namespace halvoren {

struct ChatPalette {
  QColor outgoingBubble;
  QColor incomingBubble;

  // Light: #EFE7FB and white; dark: #A349E5 and #26333D.
  static ChatPalette of(const QWidget* view);
  static ChatPalette ofBrightness(bool dark);
  QColor fill(bool outgoing) const { return outgoing ? outgoingBubble : incomingBubble; }
};

struct MetaRowColors {
  QColor time;
  QColor icon;
  QColor read;  // the accent when it contrasts with the fill by 2:1, else white on dark fills, black on light

  static MetaRowColors resolve(const QColor& accent, const QColor& fill);
};

struct ReactionPillColors {
  QColor fill;
  QColor border;
  QColor count;

  // A reaction of the user's own is a tint of the accent, or of black or white when the accent is too close
  // to the fill; others are a faint tint of the fill's contrasting ink.
  static ReactionPillColors resolve(const QColor& accent, const QColor& fill, bool reactedByMe);
};

}  // namespace halvoren
