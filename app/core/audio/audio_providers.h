// Providers of the shared audio pieces: the focus, the one backend, the session configurator, the clip
// resolver and the platform's player and microphone recorder. Start-up puts the platform's player and
// recorder in place; without them loads fail and recording is refused. No audio session exists on this build:
// session calls do nothing.
//
//   auto focus = ref.watch(audioFocusProvider);
//   ProviderContainer c({audioPlayerPortProvider.overrideWithValue(fakePort),
//                        audioRecorderPortProvider.overrideWithValue(fakeRecorder)});   // tests
//
// UI thread only.
#pragma once

#include "app/core/audio/audio_backend.h"
#include "app/core/audio/audio_clip_resolver.h"
#include "app/core/audio/audio_focus.h"
#include "app/core/audio/audio_session_configurator.h"
#include "app/core/storage/media_cache/media_cache_providers.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider.h"
#include "foundation/ports/audio_player.h"
#include "foundation/ports/audio_recorder.h"

#include <memory>

namespace halvoren {

extern const foundation::Provider<std::shared_ptr<foundation::AudioPlayer>> audioPlayerPortProvider;

extern const foundation::Provider<std::shared_ptr<foundation::AudioRecorder>> audioRecorderPortProvider;

extern const foundation::Provider<std::shared_ptr<AudioSessionPort>> audioSessionPortProvider;

extern const foundation::Provider<std::shared_ptr<AudioFocus>> audioFocusProvider;

extern const foundation::Provider<std::shared_ptr<AudioBackend>> audioBackendProvider;

extern const foundation::Provider<std::shared_ptr<AudioSessionConfigurator>> audioSessionConfiguratorProvider;

extern const foundation::Provider<std::shared_ptr<AudioClipResolver>> audioClipResolverProvider;

}  // namespace halvoren
