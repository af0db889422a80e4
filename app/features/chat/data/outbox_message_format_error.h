// OutboxMessageFormatError: a stored outgoing message that cannot be read back: not a JSON object, a
// required key missing or of the wrong type, or a kind or status this client does not know.
//
//   try { message = OutboxMessage::fromPayload(row.payload); }
//   catch (const OutboxMessageFormatError&) { /* drop the row and its files */ }
//
// A value type; any thread.
#pragma once

#include "foundation/async/error.h"

namespace halvoren {

class OutboxMessageFormatError : public Error {
 public:
  using Error::Error;
};

}  // namespace halvoren
