// The folder icon table: the keys the icon picker offers, in its order, and the icon-font glyph of each.
//
//   ChatFolderGlyph g = chatFolderGlyph(folder.iconKey);     // unknown or absent key: the folder glyph
//   paintIcon(p, box, selected ? g.filled : g.regular, 20, color, selected ? IconStyle::fill :
//   IconStyle::regular);
//
// Both glyphs are code points of the bundled icon font: `regular` is drawn with the regular face and
// `filled` with the fill face. Pure; any thread.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct ChatFolderGlyph {
  char32_t regular = 0;
  char32_t filled = 0;

  bool operator==(const ChatFolderGlyph&) const = default;
};

// "chatCircle", "envelope", "user", … "key", "folder": 24 keys, in picker order.
const QList<QString>& chatFolderIconKeys();
ChatFolderGlyph chatFolderGlyph(const std::optional<QString>& iconKey);

}  // namespace halvoren
