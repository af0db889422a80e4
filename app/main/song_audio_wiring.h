// The song recordings player at sign-out: the next user starts with the player idle and the audio focus free.
//
//   registerSongAudioResetSteps(registry);   // from registerSongsResetSteps
//
// Pure construction; the step runs on the UI thread.
#pragma once

namespace halvoren {

class SessionResetRegistry;

void registerSongAudioResetSteps(SessionResetRegistry& registry);

}  // namespace halvoren
