// SongAudioRepository: the local cache of each song's recordings list, in the song audio table.
//
//   const WriteTicket ticket = audio->ticket();               // before the song is asked for
//   co_await audio->cache(slug, song.audio, ticket);         // replaces the song's rows
//   scope_.watch(songAudioStreamProvider(slug), [this](const AsyncValue<QList<SongAudio>>& a) { … });
//
// Failures reach the caller. UI thread; database work on its worker.
#pragma once

#include "app/core/storage/db/write_gate.h"
#include "app/features/songs/domain/song_audio.h"

#include "foundation/async/task.h"
#include "foundation/di/family.h"
#include "foundation/di/provider.h"
#include "foundation/di/stream_provider.h"
#include "foundation/reactive/stream.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

namespace halvoren {

class SongsDao;

class SongAudioRepository {
 public:
  explicit SongAudioRepository(std::shared_ptr<SongsDao> songs);

  // By position, then id; again after every change.
  foundation::Stream<QList<SongAudio>> watch(QString slug);
  // Deletes the song's rows, then writes the list, in one transaction.
  // Nothing is written once the session the ticket was taken in has ended.
  QCoro::Task<> cache(QString slug, QList<SongAudio> audio, WriteTicket ticket);
  WriteTicket ticket() const;

 private:
  std::shared_ptr<SongsDao> songs_;
};

// Keep-alive.
extern const foundation::Provider<std::shared_ptr<SongAudioRepository>> songAudioRepositoryProvider;
// Auto-dispose, by song slug.
extern const foundation::StreamFamily<QList<SongAudio>, QString> songAudioStreamProvider;

}  // namespace halvoren
