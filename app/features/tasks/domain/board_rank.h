// BoardRank: the ranks that order the cards of a project board column. A rank is a base-62 fraction written
// with the digits 0-9, A-Z, a-z (in that order, so ranks compare as plain text) that never ends in "0"; a new
// rank falls strictly between its two neighbours, so moving a card never renumbers the others.
//
//   BoardRank::between(std::nullopt, std::nullopt);       // "V"
//   BoardRank::between(u"V"_s, u"W"_s);                    // "VV"
//   BoardRank::forInsert(columnRanks, columnRanks.size()); // after the last card
//
// Both throw BoardRankException when the neighbours are out of order, end in "0" or hold a foreign
// character. Pure and stateless; any thread.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

class BoardRank {
 public:
  // No lower neighbour is the lowest value; no (or an empty) upper neighbour means no upper bound.
  static QString between(const std::optional<QString>& lower, const std::optional<QString>& upper);
  // The rank for a card inserted at `index` (clamped to the list) of a column's ranks.
  static QString forInsert(const QList<std::optional<QString>>& ranks, qsizetype index);
};

}  // namespace halvoren
