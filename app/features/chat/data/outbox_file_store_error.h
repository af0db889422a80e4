// OutboxFileStoreError: a file of an outgoing message could not be stored: the disk refused, the source is
// gone, or the name or message id would leave the message's folder.
//
//   try { path = files.importFile(owner, localId, picked, name); }
//   catch (const OutboxFileStoreError& e) { /* the send fails; the bubble goes */ }
//
// A value type; any thread.
#pragma once

#include "foundation/async/error.h"

namespace halvoren {

class OutboxFileStoreError : public Error {
 public:
  using Error::Error;
};

}  // namespace halvoren
