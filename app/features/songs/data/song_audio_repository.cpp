#include "app/features/songs/data/song_audio_repository.h"

#include "app/features/songs/data/song_row_mapping.h"

#include "app/core/storage/db/daos/songs/songs_dao.h"
#include "app/core/storage/db/daos/songs/songs_providers.h"

namespace halvoren {

using namespace Qt::StringLiterals;
using foundation::ColumnValue;

SongAudioRepository::SongAudioRepository(std::shared_ptr<SongsDao> songs) : songs_(std::move(songs)) {}

foundation::Stream<QList<SongAudio>> SongAudioRepository::watch(QString slug) {
  return songs_->watchSongAudio(slug).map(
      [](const QList<SongAudioEntity>& rows) { return songAudioFromRows(rows); });
}

WriteTicket SongAudioRepository::ticket() const { return songs_->ticket(); }

QCoro::Task<> SongAudioRepository::cache(QString slug, QList<SongAudio> audio, WriteTicket ticket) {
  QList<AppSongAudioCompanion> rows;
  rows.reserve(audio.size());
  for (const SongAudio& a : audio) {
    std::optional<qint64> durationMs;
    if (a.duration) durationMs = a.duration->count();
    rows.append(AppSongAudioCompanion::insert(slug, a.title,
                                              {.id = a.id,
                                               .mediaKey = ColumnValue<QString>::ofNullable(a.mediaKey),
                                               .contentType = a.contentType,
                                               .durationMs = ColumnValue<qint64>::ofNullable(durationMs),
                                               .position = a.position}));
  }
  co_await songs_->replaceSongAudio(slug, rows, ticket);
}

const foundation::Provider<std::shared_ptr<SongAudioRepository>> songAudioRepositoryProvider =
    foundation::Provider<std::shared_ptr<SongAudioRepository>>::keepAlive(
        u"songAudioRepositoryProvider"_s, [](foundation::Ref& ref) {
          return std::make_shared<SongAudioRepository>(ref.watch(songsDaoProvider));
        });

const foundation::StreamFamily<QList<SongAudio>, QString> songAudioStreamProvider =
    foundation::StreamFamily<QList<SongAudio>, QString>::autoDispose(
        u"songAudioStreamProvider"_s, [](foundation::Ref& ref, QString slug) {
          return ref.watch(songAudioRepositoryProvider)->watch(slug);
        });

}  // namespace halvoren
