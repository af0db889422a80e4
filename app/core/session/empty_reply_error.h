// EmptyReplyError: a successful REST reply that carried no payload where the caller needs one.
//
//   if (!reply.data) throw EmptyReplyError(u"switchWorkspace returned an empty body"_s);
//
// Immutable value. Any thread.
#pragma once

#include "foundation/async/error.h"

namespace halvoren {

class EmptyReplyError final : public Error {
 public:
  using Error::Error;
};

}  // namespace halvoren
