// SongsDao: the offline song catalogue of a workspace — songs, their arrangements (chord sheets), the lyrics
// index and the audio tracks (tables "songs", "song_arrangements", "song_lyrics", "song_audio").
//
// Lists and searches never parse sheets: every sync write re-derives, in its own transaction, each touched
// song's summary (chords, author, key, preferred arrangement, lower-cased title, lyrics and first line) with
// the injected chord-sheet summarizer. Backfills summarise older rows in bounded passes.
//
//   SongsDao dao(*db, clock, summarizeSongBody);
//   co_await dao.applyPages({page1, page2}, ticket);          // one transaction, summaries included
//   int n = co_await dao.backfillSummaries();
//   auto hits = co_await dao.searchLyrics(u"amazing grace"_s, allowedSlugs);
//
// Each operation has a `…Sync` form taking the worker's SqlConnection, for composing inside a caller's
// transaction; those that need "now" take it as an argument (the clock is read on the UI thread). The DAO is
// a small copyable value (database pointer, clock, summarizer), keeps no state and catches nothing. Awaitable
// forms on the UI thread; the database and the clock must outlive every call.
#pragma once

#include "app/core/storage/db/daos/songs/song_body_summary.h"
#include "app/core/storage/db/daos/songs/song_lyrics_hit.h"
#include "app/core/storage/db/daos/songs/songs_sync_page.h"
#include "app/core/storage/db/tables/app_song_audio.h"
#include "app/core/storage/db/write_gate.h"

#include "foundation/reactive/stream.h"

#include "foundation/async/task.h"
#include "foundation/sql/sql_connection.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class AppDatabase;

class SongsDao {
 public:
  // Backfills summarise at most this many songs per transaction, for at most this many passes.
  static constexpr int kBackfillSliceSize = 200;
  static constexpr int kMaxBackfillPasses = 1000;
  static constexpr int kSongSearchLimit = 20;
  static constexpr int kLyricsSearchLimit = 50;

  SongsDao(AppDatabase& database, std::shared_ptr<foundation::Clock> clock, SongBodySummarizer summarize);

  // The writes cache what the server answered: each takes the ticket its work began with and writes nothing
  // (false) once that session has ended (AppDatabase::runFor).
  QCoro::Task<bool> applyPages(QList<SongsSyncPage> pages, WriteTicket ticket) const;
  // Songs never summarised; returns how many were summarised.
  QCoro::Task<int> backfillSummaries() const;
  // Songs with a preferred arrangement but no lyrics row; returns how many were summarised.
  QCoro::Task<int> backfillLyricsIndex() const;
  QCoro::Task<std::optional<SongCatalogEntity>> getSong(QString slug) const;
  QCoro::Task<std::optional<SongArrangementEntity>> getPreferredArrangement(QString slug) const;
  // Songs with a preferred arrangement, by title_lower, then slug.
  foundation::Stream<QList<SongCatalogEntity>> watchSongSummaries() const;
  QCoro::Task<QList<SongCatalogEntity>> searchSongs(QString query) const;
  QCoro::Task<QList<SongLyricsHit>> searchLyrics(QString query, QSet<QString> allowedSlugs) const;
  QCoro::Task<QList<SongAudioEntity>> getSongAudio(QString slug) const;
  foundation::Stream<QList<SongAudioEntity>> watchSongAudio(QString slug) const;
  QCoro::Task<bool> replaceSongAudio(QString slug, QList<AppSongAudioCompanion> tracks,
                                     WriteTicket ticket) const;
  QCoro::Task<> clearAll() const;

  // The ticket of work beginning now.
  WriteTicket ticket() const;

  void applyPagesSync(foundation::SqlConnection& c, const QList<SongsSyncPage>& pages, qint64 nowMs) const;
  // Summarises the songs of `slugs` (absent ones are skipped) inside the caller's transaction.
  void summarizeSync(foundation::SqlConnection& c, const QStringList& slugs, qint64 nowMs) const;
  std::optional<SongCatalogEntity> getSongSync(foundation::SqlConnection& c, const QString& slug) const;
  std::optional<SongArrangementEntity> getPreferredArrangementSync(foundation::SqlConnection& c,
                                                                   const QString& slug) const;
  QList<SongCatalogEntity> songSummariesSync(foundation::SqlConnection& c) const;
  QList<SongCatalogEntity> searchSongsSync(foundation::SqlConnection& c, const QString& query) const;
  QList<SongLyricsHit> searchLyricsSync(foundation::SqlConnection& c, const QString& query,
                                        const QSet<QString>& allowedSlugs) const;
  QList<SongAudioEntity> getSongAudioSync(foundation::SqlConnection& c, const QString& slug) const;
  void replaceSongAudioSync(foundation::SqlConnection& c, const QString& slug,
                            const QList<AppSongAudioCompanion>& tracks) const;
  void clearAllSync(foundation::SqlConnection& c) const;

 private:
  enum class Backfill { summaries, lyricsIndex };
  // One pass: chooses up to a slice of slugs and summarises them in one transaction; returns how many.
  int backfillPassSync(foundation::SqlConnection& c, Backfill kind, qint64 nowMs) const;
  static QCoro::Task<int> runBackfill(SongsDao dao, Backfill kind);

  AppDatabase* database_;
  std::shared_ptr<foundation::Clock> clock_;
  SongBodySummarizer summarize_;
};

}  // namespace halvoren
