#include "app/features/songs/application/song_opener.h"

#include "app/features/songs/data/song_audio_repository.h"
#include "app/features/songs/data/song_catalog_provider.h"
#include "app/features/songs/data/songs_offline_repository.h"
#include "app/features/songs/data/songs_online_repository.h"

#include "app/core/errors/error_description.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"

namespace halvoren {

using namespace Qt::StringLiterals;

SongBodyResolver::SongBodyResolver(foundation::ProviderContainer& container,
                                   std::shared_ptr<SongsOnlineRepository> online)
    : container_(&container), online_(std::move(online)) {}

QCoro::Task<Song> SongBodyResolver::resolve(Song song) {
  if (!song.body.isEmpty() || !song.slug) co_return song;
  const QString slug = *song.slug;
  std::shared_ptr<SongsOnlineRepository> online = online_;
  std::shared_ptr<SongAudioRepository> audio = container_->read(songAudioRepositoryProvider);
  const bool downloaded = container_->read(songsDownloadedProvider).value().value_or(false);
  if (downloaded) {
    std::shared_ptr<SongsOfflineRepository> offline = container_->read(songsOfflineRepositoryProvider);
    std::optional<Song> local = co_await offline->getSongWithBody(slug);
    if (local) {
      foundation::spawn(refreshAudio(online, audio, slug), u"[Songs]"_s);
      co_return *local;
    }
  }
  const WriteTicket ticket = audio->ticket();
  Song fetched = co_await online->fetchSong(slug);
  co_await cacheAudio(audio, slug, fetched.audio, ticket);
  co_return fetched;
}

QCoro::Task<> SongBodyResolver::cacheAudio(std::shared_ptr<SongAudioRepository> repository, QString slug,
                                           QList<SongAudio> audio, WriteTicket ticket) {
  std::exception_ptr failure;
  try {
    co_await repository->cache(slug, audio, ticket);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) foundation::debugPrint(u"song audio cache failed: "_s + describeError(failure));
}

QCoro::Task<> SongBodyResolver::refreshAudio(std::shared_ptr<SongsOnlineRepository> online,
                                             std::shared_ptr<SongAudioRepository> audio, QString slug) {
  try {
    const WriteTicket ticket = audio->ticket();
    Song fetched = co_await online->fetchSong(slug);
    co_await cacheAudio(audio, slug, fetched.audio, ticket);
  } catch (...) {
    // A refresh in the background: the song is already shown from the downloaded copy.
  }
}

const foundation::Provider<std::shared_ptr<SongBodyResolver>> songBodyResolverProvider =
    foundation::Provider<std::shared_ptr<SongBodyResolver>>::autoDispose(
        u"songBodyResolverProvider"_s, [](foundation::Ref& ref) {
          return std::make_shared<SongBodyResolver>(ref.container(),
                                                    ref.watch(songsOnlineRepositoryProvider));
        });

}  // namespace halvoren
