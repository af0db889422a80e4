// CentrifugoTokenException: the token service got a reply without a token.
//
//   throw CentrifugoTokenException(u"Connection token response is empty"_s);
//   e.toString();   // "CentrifugoTokenException: Connection token response is empty"
//
// A value type.
#pragma once

#include "foundation/async/error.h"

namespace halvoren {

class CentrifugoTokenException : public Error {
 public:
  explicit CentrifugoTokenException(QString message);
  QString toString() const;
};

}  // namespace halvoren
