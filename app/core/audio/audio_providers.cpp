#include "app/core/audio/audio_providers.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<foundation::AudioPlayer>> audioPlayerPortProvider =
    foundation::Provider<std::shared_ptr<foundation::AudioPlayer>>::keepAlive(
        QStringLiteral("audioPlayerPortProvider"),
        [](foundation::Ref&) { return std::shared_ptr<foundation::AudioPlayer>(); });

const foundation::Provider<std::shared_ptr<foundation::AudioRecorder>> audioRecorderPortProvider =
    foundation::Provider<std::shared_ptr<foundation::AudioRecorder>>::keepAlive(
        QStringLiteral("audioRecorderPortProvider"),
        [](foundation::Ref&) { return std::shared_ptr<foundation::AudioRecorder>(); });

const foundation::Provider<std::shared_ptr<AudioSessionPort>> audioSessionPortProvider =
    foundation::Provider<std::shared_ptr<AudioSessionPort>>::keepAlive(
        QStringLiteral("audioSessionPortProvider"),
        [](foundation::Ref&) { return std::shared_ptr<AudioSessionPort>(); });

const foundation::Provider<std::shared_ptr<AudioFocus>> audioFocusProvider =
    foundation::Provider<std::shared_ptr<AudioFocus>>::keepAlive(
        QStringLiteral("audioFocusProvider"), [](foundation::Ref& ref) {
          return std::make_shared<AudioFocus>(ref.read(foundation::clockProvider));
        });

const foundation::Provider<std::shared_ptr<AudioBackend>> audioBackendProvider =
    foundation::Provider<std::shared_ptr<AudioBackend>>::keepAlive(
        QStringLiteral("audioBackendProvider"), [](foundation::Ref& ref) {
          auto backend = std::make_shared<AudioBackend>(ref.read(audioPlayerPortProvider),
                                                        ref.read(foundation::clockProvider));
          ref.onDispose([backend] { backend->dispose(); });
          return backend;
        });

const foundation::Provider<std::shared_ptr<AudioSessionConfigurator>> audioSessionConfiguratorProvider =
    foundation::Provider<std::shared_ptr<AudioSessionConfigurator>>::autoDispose(
        QStringLiteral("audioSessionConfiguratorProvider"), [](foundation::Ref& ref) {
          return std::make_shared<AudioSessionConfigurator>(ref.watch(audioSessionPortProvider));
        });

const foundation::Provider<std::shared_ptr<AudioClipResolver>> audioClipResolverProvider =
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
