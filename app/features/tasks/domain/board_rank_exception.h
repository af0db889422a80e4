// BoardRankException: why no rank could be computed between two neighbours (out of order, a neighbour ending
// in the lowest digit, a character outside the alphabet).
//
//   try { rank = BoardRank::between(lower, upper); } catch (const BoardRankException& e) { … e.toString() … }
//
// message() is the reason alone; toString() is "BoardRankException: " and the reason. A value type.
#pragma once

#include "foundation/async/error.h"

#include <QtCore/QString>

namespace halvoren {

class BoardRankException : public Error {
 public:
  using Error::Error;
  QString toString() const { return QStringLiteral("BoardRankException: ") + message(); }
};

}  // namespace halvoren
