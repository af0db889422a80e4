// SongBodyResolver: finds the chord sheet of a listed song before it is shown — from the downloaded copy when
// there is one (its recordings list refreshed in the background), else from the server (its recordings list
// cached before it answers).
//
//   auto resolver = ref.read(songBodyResolverProvider);
//   Song full = co_await resolver->resolve(row.song);   // unchanged when it has a body or no slug
//
// A failed server fetch or local read reaches the caller; a failed audio cache write only prints a debug
// line. UI thread only; the resolver reads its collaborators from the container when it is used.
#pragma once

#include "app/core/storage/db/write_gate.h"
#include "app/features/songs/domain/song.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

namespace halvoren::foundation {
class ProviderContainer;
}  // namespace halvoren::foundation

namespace halvoren {

class SongAudioRepository;
class SongAudioRepository;
class SongsOnlineRepository;

class SongBodyResolver {
 public:
  SongBodyResolver(foundation::ProviderContainer& container, std::shared_ptr<SongsOnlineRepository> online);

  QCoro::Task<Song> resolve(Song song);

 private:
  static QCoro::Task<> refreshAudio(std::shared_ptr<SongsOnlineRepository> online,
                                    std::shared_ptr<SongAudioRepository> audio, QString slug);
  static QCoro::Task<> cacheAudio(std::shared_ptr<SongAudioRepository> repository, QString slug,
                                  QList<SongAudio> audio, WriteTicket ticket);

  foundation::ProviderContainer* container_;
  std::shared_ptr<SongsOnlineRepository> online_;
};

// Auto-dispose; watches the online repository.
extern const foundation::Provider<std::shared_ptr<SongBodyResolver>> songBodyResolverProvider;

}  // namespace halvoren
