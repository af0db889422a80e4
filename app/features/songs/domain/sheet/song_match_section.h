// Where a song search hit matched: its title (or author, original title, first line) or its lyrics.
//
//   SongMatchSection where = songMatchSectionFromWire(hit.matchedIn);     // "LYRICS" -> lyrics
//   QString local = songLocalMatchedIn(query, author, firstLine, originalTitle, title);
//
// Pure; any thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

enum class SongMatchSection { title, lyrics };

// Only the exact text "LYRICS" is a lyrics match; anything else, absent included, is a title match.
SongMatchSection songMatchSectionFromWire(const std::optional<QString>& text);
QString toWire(SongMatchSection section);    // "TITLE" / "LYRICS"
QString toString(SongMatchSection section);  // "SongMatchSection.title"

// "TITLE" when the folded query occurs in the title, original title, author or first line (folded), in that
// order, empty ones skipped; else "LYRICS".
QString songLocalMatchedIn(const QString& query, const QString& author, const QString& firstLine,
                           const std::optional<QString>& originalTitle, const QString& title);

}  // namespace halvoren
