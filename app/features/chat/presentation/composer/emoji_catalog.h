// EmojiCatalog: the emoji the panel offers, by group, read from the Unicode emoji test list that the system
// ships (unicode-data: /usr/share/unicode/emoji/emoji-test.txt): fully-qualified emoji with their English
// names, and for those that take one, their five skin-tone variants.
//
//   EmojiCatalog catalog = parseEmojiTestFile(text, [](const QString& e) { return font.canDraw(e); });
//   for (const EmojiGroup& group : catalog.groups) …
//
// The "Component" group (bare skin tones and hair styles) is left out, and so is every emoji that `canDraw`
// rejects (the platform's emoji font lacks it). Pure function; any thread.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

namespace halvoren {

enum class EmojiCategory {
  recent,
  smileys,
  people,
  animals,
  food,
  travel,
  activities,
  objects,
  symbols,
  flags
};

struct EmojiEntry {
  QString emoji;
  QString name;           // English, lower case as in the list ("grinning face")
  QStringList skinTones;  // light … dark, empty when the emoji takes none

  bool operator==(const EmojiEntry&) const = default;
};

struct EmojiGroup {
  EmojiCategory category = EmojiCategory::smileys;
  QString name;  // the list's group name ("Smileys & Emotion")
  QList<EmojiEntry> emojis;

  bool operator==(const EmojiGroup&) const = default;
};

struct EmojiCatalog {
  QList<EmojiGroup> groups;

  const EmojiGroup* group(EmojiCategory category) const;
  // Entries whose name contains every word of `query` (letter case ignored), in catalogue order.
  QList<EmojiEntry> search(const QString& query) const;
  bool operator==(const EmojiCatalog&) const = default;
};

inline constexpr char kEmojiTestPath[] = "/usr/share/unicode/emoji/emoji-test.txt";

// Parses the text of an emoji-test.txt file.
EmojiCatalog parseEmojiTestFile(const QString& text, const std::function<bool(const QString&)>& canDraw = {});

}  // namespace halvoren
