// isContactIntroPending: whether a publication of the user channel is the notice that somebody asked to be
// introduced: a UTF-8 JSON object whose "event" is "contact_intro.pending". Anything else, malformed bytes
// included, is not.
//
//   if (isContactIntroPending(bytes)) refresh();
//
// Pure; any thread.
#pragma once

#include <QtCore/QByteArray>

namespace halvoren {

bool isContactIntroPending(const QByteArray& payload);

}  // namespace halvoren
