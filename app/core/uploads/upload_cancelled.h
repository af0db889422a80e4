// UploadCancelled: the one failure with which a cancelled upload ends (cancel, a session reset while it
// waited for its turn, or the controller going away), whichever step it had reached.
//
//   try { id = co_await uploads->uploadChatFileFromBytes(…); } catch (const UploadCancelled&) { return; }
//
// A value type; any thread.
#pragma once

#include "foundation/async/error.h"

namespace halvoren {

class UploadCancelled : public Error {
 public:
  UploadCancelled() : Error(QStringLiteral("upload cancelled")) {}
};

}  // namespace halvoren
