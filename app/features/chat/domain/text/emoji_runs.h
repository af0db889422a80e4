// Emoji runs: a text split into runs of emoji and runs of other text, so that emoji can be drawn with the
// colour emoji font and the rest with the text font.
//
//   splitEmojiRuns(u"Hi 👍🏽!"_s);   // "Hi " (text), "👍🏽" (emoji), "!" (text)
//
// The text is cut into user-perceived characters (extended grapheme clusters, ICU); each is emoji or not by
// isEmojiCluster, and neighbours of the same class join one run. The runs together give back the text.
// Pure; any thread.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

namespace halvoren {

struct EmojiRun {
  QString text;
  bool isEmoji = false;

  bool operator==(const EmojiRun&) const = default;
};

QList<EmojiRun> splitEmojiRuns(const QString& text);

// A text presentation selector (U+FE0E) anywhere makes the cluster text; otherwise an emoji presentation
// selector, a combining keycap or a code point of the emoji blocks makes it emoji.
bool isEmojiCluster(const QString& cluster);

}  // namespace halvoren
