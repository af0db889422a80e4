// publicationOfText: for tests, the publication a client hands its listeners for a frame whose data is `text`:
// the value read from it, or JSON null for text that is not JSON (a client never hands out what it could not
// read).
//
//   userChannel.add(publicationOfText(R"({"event":"task.sync"})"));
//
// Any thread.
#pragma once

#include "foundation/json/json.h"
#include "foundation/realtime/centrifugo_events.h"

#include <QtCore/QByteArrayView>

namespace halvoren::foundation {

inline CentrifugoPublication publicationOfText(QByteArrayView text) {
  try {
    return CentrifugoPublication::of(parseJson(text));
  } catch (const JsonParseError&) {
    return CentrifugoPublication::of(Json());
  }
}

}  // namespace halvoren::foundation
