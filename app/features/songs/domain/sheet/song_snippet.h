// Snippets: a short window of a song's search text around a lyrics hit, with each matched word run enclosed
// between U+0002 and U+0003, and the reading of such a marked text into plain and highlighted parts.
//
//   std::optional<QString> s = buildSongLyricsSnippet(index.text, songLyricsSearchQuery(query));
//   for (const SnippetPart& part : parseSongSnippet(*s)) draw(part.text, part.highlighted);
//
// Server search hits carry snippets with the same marks. Pure; any thread.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

inline constexpr char16_t kSnippetMarkStart = 0x0002;
inline constexpr char16_t kSnippetMarkEnd = 0x0003;
inline constexpr int kSongSnippetMaxLength = 256;  // UTF-16 code units

// Ten words of `text` around the first occurrence of the already folded `query`, matches marked; nothing for
// an empty query or when the text does not contain it.
std::optional<QString> buildSongLyricsSnippet(const QString& text, const QString& query);

struct SnippetPart {
  QString text;  // never empty
  bool highlighted = false;

  // "SnippetPart(*light)"; line feeds written as \n.
  QString toString() const;

  bool operator==(const SnippetPart&) const = default;
};

QList<SnippetPart> parseSongSnippet(const QString& text);

}  // namespace halvoren
