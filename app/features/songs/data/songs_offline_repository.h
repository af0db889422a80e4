// SongsOfflineRepository: the downloaded copy of a church's song catalogue in the local song tables — who
// owns it, the download and its removal, the incremental walk over the server's sync feed that keeps it
// current, the stored catalogue settings, and the reads the song list, search and screens use.
//
//   auto offline = ref.watch(songsOfflineRepositoryProvider);
//   co_await offline->download(workspaceId);          // walks the whole feed, then marks it downloaded
//   co_await offline->refresh(workspaceId);           // from the stored token, only when downloaded
//   std::optional<Song> song = co_await offline->getSongWithBody(u"amazing-grace"_s);
//
// The copy belongs to one workspace ("songs:workspaceId"); an ownership check for another one wipes the song
// tables and the five songs keys before anything else runs. The ownership check, the download, the refresh
// and the removal take one lock in turn, and every write of a download or refresh first checks that the
// session it started in still holds, signed into its workspace: a walk for workspace A that ends after a
// switch to B — or to B and back to A — writes nothing and fails. Walk pages are applied five at a time; the walk stops after 500 pages without an end,
// keeping the old token. Failures reach the caller. UI thread; database work on its worker.
#pragma once

#include "app/features/songs/domain/song.h"

#include "app/core/auth/session_stamp.h"
#include "app/core/storage/db/daos/songs/song_lyrics_hit.h"
#include "app/core/storage/db/daos/songs/songs_sync_page.h"
#include "app/core/storage/db/tables/app_songs.h"
#include "app/core/storage/db/write_gate.h"

#include "foundation/async/async_mutex.h"
#include "foundation/async/lifetime.h"
#include "foundation/async/shared_future.h"
#include "foundation/async/task.h"
#include "foundation/di/provider.h"
#include "foundation/reactive/stream.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren::api {
class SongsApi;
struct SongSyncDelta;
}  // namespace halvoren::api

namespace halvoren {

class KvDao;
class SongsDao;

class SongsOfflineRepository {
 public:
  static constexpr int kMaxSyncPages = 500;
  static constexpr int kPagesPerBatch = 5;

  inline static const QString kDownloadedKey = QStringLiteral("songs:downloaded");
  inline static const QString kSyncTokenKey = QStringLiteral("songs:syncToken");
  inline static const QString kWorkspaceIdKey = QStringLiteral("songs:workspaceId");
  inline static const QString kCatalogModeKey = QStringLiteral("songs:catalogMode");
  inline static const QString kCatalogLanguageKey = QStringLiteral("songs:catalogLanguage");

  // `session` is asked before each write of a walk (SessionStamp).
  SongsOfflineRepository(std::shared_ptr<api::SongsApi> api, std::shared_ptr<SongsDao> songs,
                         std::shared_ptr<KvDao> kv, std::shared_ptr<foundation::Clock> clock,
                         SessionSource session);

  QCoro::Task<> ensureWorkspaceOwnership(QString workspaceId);
  QCoro::Task<bool> isDownloaded();
  // On listen and on every change of the entry.
  foundation::Stream<bool> watchDownloaded();
  QCoro::Task<> refresh(QString workspaceId);
  QCoro::Task<> download(QString workspaceId);
  // "songs:workspaceId" stays.
  QCoro::Task<> removeDownload();
  QCoro::Task<> ensureSummaries();
  // Single-flight: a call while a backfill runs awaits that one.
  QCoro::Task<> ensureLyricsIndex();
  QCoro::Task<std::optional<Song>> getSongWithBody(QString slug);
  // At most 50, compared without regard to case (Cyrillic included), by lower-cased title then slug.
  QCoro::Task<QList<SongLyricsHit>> searchLyrics(QString query, QSet<QString> slugs);
  // The listed songs: those with a preferred arrangement.
  foundation::Stream<QList<SongCatalogEntity>> watchSongSummaries();
  // "ALL" when none or empty.
  foundation::Stream<QString> watchCatalogMode();
  // Absent when none or empty.
  foundation::Stream<std::optional<QString>> watchCatalogLanguage();

  // The rows one sync feed page writes; `syncedAtMs` is the walk's start.
  static SongsSyncPage syncPageOf(const api::SongSyncDelta& delta, qint64 syncedAtMs);

 private:
  QCoro::Task<> ensureOwnershipLocked(QString workspaceId, WriteTicket ticket);
  // With `wipeFirst` the stored catalogue is replaced by the walk's first batch, in one transaction.
  // Its writes go with `ticket`, taken with the stamp: one that finds the session ended writes nothing and
  // fails as a stamp that no longer holds does.
  QCoro::Task<> walk(std::optional<QString> token, QString workspaceId, SessionStamp stamp,
                     WriteTicket ticket, bool wipeFirst = false);
  static void requireActive(const SessionStamp& stamp, const QString& workspaceId);
  [[noreturn]] static void throwInactive(const QString& workspaceId);
  static QCoro::Task<> backfillLyrics(std::shared_ptr<SongsDao> songs);

  std::shared_ptr<api::SongsApi> api_;
  std::shared_ptr<SongsDao> songs_;
  std::shared_ptr<KvDao> kv_;
  std::shared_ptr<foundation::Clock> clock_;
  SessionSource session_;
  std::shared_ptr<foundation::AsyncMutex> lock_;
  std::optional<foundation::SharedFuture<void>> lyricsBackfill_;
  int lyricsBackfillRun_ = 0;
  // Last, so that it ends first: an awaiter of the lyrics backfill that resumes after the repository has gone
  // touches nothing of it.
  foundation::Lifetime lifetime_;
};

// Keep-alive; over the shared HTTP client, the live database's song and key-value tables and the session.
extern const foundation::Provider<std::shared_ptr<SongsOfflineRepository>> songsOfflineRepositoryProvider;

}  // namespace halvoren
