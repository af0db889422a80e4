// isContactIntroPending: whether a publication of the user channel is the notice that somebody asked to be
// introduced: a JSON object whose "event" is "contact_intro.pending". Anything else, a frame that was not JSON
// included, is not.
//
//   if (isContactIntroPending(publication)) refresh();
//
// Pure; any thread.
#pragma once

#include "foundation/realtime/centrifugo_events.h"

namespace halvoren {

bool isContactIntroPending(const foundation::CentrifugoPublication& publication);

}  // namespace halvoren
