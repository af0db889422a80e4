// The small text format of covenant documents (a campaign's introduction, an item's body): paragraphs are
// separated by blank lines, and lines that begin with ">" are quotations. parseCovenantBlocks splits a text
// into its blocks; scriptureParts splits an item's scripture line into its references.
//
//   parseCovenantBlocks(u"First\n  second\n\n> Quoted"_s);
//     // {"First\nsecond", paragraph}, {"Quoted", quotation}
//   scriptureParts(u"Jn 3:16 · Rom 5:8; Ps 23"_s);   // "Jn 3:16", "Rom 5:8", "Ps 23"
//
// Lines are split at line feeds only; a carriage return before one is white space and is trimmed away.
// White space is Unicode's (tabs to carriage return, spaces, no-break and ideographic spaces, line and
// paragraph separators, the byte order mark). Pure; any thread.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace halvoren {

struct CovenantTextBlock {
  // Never empty, no surrounding white space; lines of the block joined by line feeds.
  QString text;
  bool isQuote = false;

  bool operator==(const CovenantTextBlock&) const = default;
};

QList<CovenantTextBlock> parseCovenantBlocks(const QString& text);

// The references of a scripture line split at every "·" or ";", each trimmed, the empty ones dropped; none
// for an absent or blank text.
QStringList scriptureParts(const std::optional<QString>& text);

// `text` without the white space at both ends, in the sense above.
QString trimCovenantWhitespace(const QString& text);

}  // namespace halvoren
