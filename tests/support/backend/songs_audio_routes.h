// The files of song recordings: "GET /api/v1/media/song/<media key>/original" answers with a short tone
// generated on the spot (a WAV file, mono, 8 kHz), as long as the recording's length says (at most 30 s),
// to members of the workspace whose catalogue holds the recording; a recording without a file or of another
// workspace is MEDIA.NOT_FOUND.
//
//   SongsAudioRoutes audio{songs};
//   if (auto reply = audio.route(call)) return *reply;
//
// Test equipment; UI thread.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/songs_store.h"

#include <QtCore/QByteArray>

#include <optional>

namespace halvoren::testing {

class SongsAudioRoutes {
 public:
  explicit SongsAudioRoutes(SongsStore& store) : store_(store), state_(store.state()) {}

  std::optional<BackendReply> route(const BackendCall& call);

  // A sine tone of `durationMs` as a WAV file (8 kHz, 8-bit, mono).
  static QByteArray toneWav(qint64 durationMs, double frequency = 440.0);

 private:
  SongsStore& store_;
  BackendState& state_;
};

}  // namespace halvoren::testing
