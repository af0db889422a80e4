#include "app/main/song_audio_wiring.h"

#include "app/core/session/session_reset_registry.h"
#include "app/features/songs/application/audio/song_audio_controller.h"

namespace halvoren {

namespace {

QCoro::Task<> stopSongAudio(foundation::ProviderContainer* container) {
  // The player exists once a recording was played: nothing to stop before that.
  if (!container->exists(songAudioControllerProvider)) co_return;
  co_await container->read(songAudioControllerProvider.notifier())->stop();
}

}  // namespace

void registerSongAudioResetSteps(SessionResetRegistry& registry) {
  registry.add(SessionResetStep::songAudio, QStringLiteral("song audio player"),
               [](foundation::ProviderContainer& c) { return stopSongAudio(&c); });
}

}  // namespace halvoren
