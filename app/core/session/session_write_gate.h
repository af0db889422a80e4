// sessionWriteGateProvider: the local database's write gate, advanced on every new session state (sign-in,
// workspace switch, sign-out, a bootstrap of a signed-in session), so that work begun in one session never
// caches what it is answered in the next (WriteGate). The one change that keeps the tickets is the start's
// tokens resolving into their session: work begun while they were resolved is that session's own. The session reset also advances it before its first clear, long before it sets
// the signed-out state.
//
//   (void)container.read(sessionWriteGateProvider);   // start-up, before anything is cached
//
// Keep-alive; UI thread only.
#pragma once

#include "app/core/storage/db/write_gate.h"

#include "foundation/di/provider.h"

namespace halvoren {

extern const foundation::Provider<WriteGate> sessionWriteGateProvider;

}  // namespace halvoren
