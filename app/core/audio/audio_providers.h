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

inline const auto audioPlayerPortProvider =
    foundation::Provider<std::shared_ptr<foundation::AudioPlayer>>::keepAlive(
        QStringLiteral("audioPlayerPortProvider"),
        [](foundation::Ref&) { return std::shared_ptr<foundation::AudioPlayer>(); });

inline const auto audioRecorderPortProvider =
    foundation::Provider<std::shared_ptr<foundation::AudioRecorder>>::keepAlive(
        QStringLiteral("audioRecorderPortProvider"),
        [](foundation::Ref&) { return std::shared_ptr<foundation::AudioRecorder>(); });

inline const auto audioSessionPortProvider =
    foundation::Provider<std::shared_ptr<AudioSessionPort>>::keepAlive(
        QStringLiteral("audioSessionPortProvider"),
        [](foundation::Ref&) { return std::shared_ptr<AudioSessionPort>(); });

inline const auto audioFocusProvider = foundation::Provider<std::shared_ptr<AudioFocus>>::keepAlive(
    QStringLiteral("audioFocusProvider"),
    [](foundation::Ref& ref) { return std::make_shared<AudioFocus>(ref.read(foundation::clockProvider)); });

inline const auto audioBackendProvider = foundation::Provider<std::shared_ptr<AudioBackend>>::keepAlive(
    QStringLiteral("audioBackendProvider"), [](foundation::Ref& ref) {
      auto backend = std::make_shared<AudioBackend>(ref.read(audioPlayerPortProvider),
                                                    ref.read(foundation::clockProvider));
      ref.onDispose([backend] { backend->dispose(); });
      return backend;
    });

inline const auto audioSessionConfiguratorProvider =
    foundation::Provider<std::shared_ptr<AudioSessionConfigurator>>::autoDispose(
        QStringLiteral("audioSessionConfiguratorProvider"), [](foundation::Ref& ref) {
          return std::make_shared<AudioSessionConfigurator>(ref.watch(audioSessionPortProvider));
        });

inline const auto audioClipResolverProvider =
    foundation::Provider<std::shared_ptr<AudioClipResolver>>::autoDispose(
        QStringLiteral("audioClipResolverProvider"),
        [](foundation::Ref& ref) -> std::shared_ptr<AudioClipResolver> {
          std::shared_ptr<CacheManager> cache = ref.watch(mediaCacheManagerProvider);
          return std::make_shared<CacheAudioClipResolver>([cache](QString url, QString key) {
            if (!cache) throw Error(QStringLiteral("the media cache is not available"));
            return cache->getSingleFile(std::move(url), std::move(key));
          });
        });

}  // namespace halvoren
