#include "app/features/songs/data/songs_offline_repository.h"

#include "app/features/songs/data/song_row_mapping.h"

#include "app/core/api/api_providers.h"
#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"
#include "app/core/storage/db/daos/songs/songs_dao.h"
#include "app/core/storage/db/daos/songs/songs_providers.h"

#include "foundation/async/clock.h"
#include "foundation/async/error.h"
#include "foundation/di/clock_provider.h"
#include "halvoren_api/api/songs_api.h"

namespace halvoren {

using namespace Qt::StringLiterals;
using foundation::ColumnValue;
using foundation::SqlConnection;

namespace {

std::optional<QString> nonEmpty(const std::optional<QString>& text) {
  if (!text || text->isEmpty()) return std::nullopt;
  return text;
}

}  // namespace

SongsOfflineRepository::SongsOfflineRepository(std::shared_ptr<api::SongsApi> api,
                                               std::shared_ptr<SongsDao> songs, std::shared_ptr<KvDao> kv,
                                               std::shared_ptr<foundation::Clock> clock,
                                               SessionSource session)
    : api_(std::move(api)),
      songs_(std::move(songs)),
      kv_(std::move(kv)),
      clock_(std::move(clock)),
      session_(std::move(session)),
      lock_(std::make_shared<foundation::AsyncMutex>()) {}

SongsSyncPage SongsOfflineRepository::syncPageOf(const api::SongSyncDelta& delta, qint64 syncedAtMs) {
  SongsSyncPage page;
  page.songs.reserve(delta.songs.size());
  for (const api::SongSummary& s : delta.songs) {
    page.songs.append(
        AppSongsCompanion::insert(s.slug, s.title, s.language, s.origin,
                                  {.originalTitle = ColumnValue<QString>::ofNullable(s.originalTitle),
                                   .defaultKey = ColumnValue<QString>::ofNullable(s.defaultKey),
                                   .themes = encodeSongThemes(s.themes),
                                   .isFavorite = s.isFavorite,
                                   .isActive = s.active.value_or(false),
                                   .updatedAtMs = s.updatedAt.millisecondsSinceEpoch(),
                                   .syncedAtMs = syncedAtMs}));
  }
  page.arrangements.reserve(delta.arrangements.size());
  for (const api::SongArrangementResponse& a : delta.arrangements) {
    page.arrangements.append(AppSongArrangementsCompanion::insert(
        a.songSlug, a.scope, a.body,
        {.id = a.id,
         .title = ColumnValue<QString>::ofNullable(a.title),
         .musicalKey = ColumnValue<QString>::ofNullable(a.key),
         .label = ColumnValue<QString>::ofNullable(a.label),
         .basedOnArrangementId = ColumnValue<qint64>::ofNullable(a.basedOnArrangementId),
         .isCanonical = a.isCanonical,
         .isWorkspaceDefault = a.isWorkspaceDefault,
         .updatedAtMs = a.updatedAt.millisecondsSinceEpoch()}));
  }
  page.removedSongSlugs = delta.deletedSongSlugs;
  page.removedArrangementIds = delta.deletedArrangementIds;
  return page;
}

void SongsOfflineRepository::requireActive(const SessionStamp& stamp, const QString& workspaceId) {
  if (!stamp.holdsFor(workspaceId)) throwInactive(workspaceId);
}

void SongsOfflineRepository::throwInactive(const QString& workspaceId) {
  throw foundation::StateError(u"The songs of workspace "_s + workspaceId +
                               u" are no longer the active ones"_s);
}

QCoro::Task<> SongsOfflineRepository::ensureWorkspaceOwnership(QString workspaceId) {
  auto lock = lock_;
  auto guard = co_await lock->lock();
  co_await ensureOwnershipLocked(workspaceId, kv_->ticket());
}

QCoro::Task<> SongsOfflineRepository::ensureOwnershipLocked(QString workspaceId, WriteTicket ticket) {
  auto job = [kv = kv_, songs = *songs_, workspaceId, nowMs = clock_->nowMs()](SqlConnection& c) {
    c.transaction([&] {
      const std::optional<QString> stored = kv->getStringSync(c, kWorkspaceIdKey);
      if (!stored) {
        kv->setStringSync(c, kWorkspaceIdKey, workspaceId, nowMs);
        return;
      }
      if (*stored == workspaceId) return;
      songs.clearAllSync(c);
      for (const QString& key :
           {kSyncTokenKey, kDownloadedKey, kCatalogModeKey, kCatalogLanguageKey, kWorkspaceIdKey})
        kv->removeSync(c, key);
    });
  };
  // Once the session has changed the marker would name the ended session's church; the walk that follows
  // finds the same ticket stale and writes nothing either.
  co_await kv_->database().runFor(ticket, job);
}

QCoro::Task<bool> SongsOfflineRepository::isDownloaded() {
  const std::optional<QString> value = co_await kv_->getString(kDownloadedKey);
  co_return value == u"1"_s;
}

foundation::Stream<bool> SongsOfflineRepository::watchDownloaded() {
  return kv_->watchString(kDownloadedKey).map([](const std::optional<QString>& v) { return v == u"1"_s; });
}

QCoro::Task<> SongsOfflineRepository::refresh(QString workspaceId) {
  auto lock = lock_;
  auto guard = co_await lock->lock();
  const SessionStamp stamp = SessionStamp::take(session_);
  const WriteTicket ticket = kv_->ticket();
  requireActive(stamp, workspaceId);
  co_await ensureOwnershipLocked(workspaceId, ticket);
  if (!co_await isDownloaded()) co_return;
  const std::optional<QString> token = co_await kv_->getString(kSyncTokenKey);
  co_await walk(token, workspaceId, stamp, ticket);
}

QCoro::Task<> SongsOfflineRepository::download(QString workspaceId) {
  auto lock = lock_;
  auto guard = co_await lock->lock();
  const SessionStamp stamp = SessionStamp::take(session_);
  const WriteTicket ticket = kv_->ticket();
  requireActive(stamp, workspaceId);
  co_await ensureOwnershipLocked(workspaceId, ticket);
  // The catalogue held so far goes with the first batch of the new one, not before: a download that stops
  // before it (the session changed, the network went) keeps it.
  co_await walk(std::nullopt, workspaceId, stamp, ticket, /*wipeFirst=*/true);
  requireActive(stamp, workspaceId);
  co_await kv_->setStringFor(kDownloadedKey, u"1"_s, ticket);
}

QCoro::Task<> SongsOfflineRepository::removeDownload() {
  auto lock = lock_;
  auto guard = co_await lock->lock();
  auto job = [kv = kv_, songs = *songs_](SqlConnection& c) {
    c.transaction([&] {
      for (const QString& key : {kDownloadedKey, kSyncTokenKey, kCatalogModeKey, kCatalogLanguageKey})
        kv->removeSync(c, key);
      songs.clearAllSync(c);
    });
  };
  co_await kv_->database().run(job);
}

QCoro::Task<> SongsOfflineRepository::walk(std::optional<QString> token, QString workspaceId,
                                           SessionStamp stamp, WriteTicket ticket, bool wipeFirst) {
  const qint64 startedAtMs = clock_->nowMs();
  QList<SongsSyncPage> buffer;
  std::optional<QString> mode;
  std::optional<QString> language;
  std::optional<QString> current = token;
  bool wipeBeforeWrite = wipeFirst;
  for (int fetched = 0; fetched < kMaxSyncPages; ++fetched) {
    const auto reply = co_await api_->syncSongs(current);
    if (!reply.data) throw foundation::StateError(u"Empty /songs/sync response"_s);
    const api::SyncSongsApiResponse& envelope = *reply.data;
    if (fetched == 0 && envelope.pagination.fullResync && token.has_value()) wipeBeforeWrite = true;
    if (const auto pageMode = nonEmpty(envelope.data.catalogMode)) mode = pageMode;
    language = envelope.data.catalogLanguage;
    buffer.append(syncPageOf(envelope.data, startedAtMs));

    const bool last = !envelope.pagination.hasMore;
    if (buffer.size() >= kPagesPerBatch || last) {
      requireActive(stamp, workspaceId);
      auto apply = [kv = kv_, songs = *songs_, pages = buffer, wipe = wipeBeforeWrite,
                    nowMs = clock_->nowMs()](SqlConnection& c) {
        c.transaction([&] {
          if (wipe) {
            // Until the walk's last page brings a new token, a later refresh starts from the beginning.
            kv->removeSync(c, kSyncTokenKey);
            songs.clearAllSync(c);
          }
          songs.applyPagesSync(c, pages, nowMs);
        });
      };
      if (!co_await kv_->database().runFor(ticket, apply)) throwInactive(workspaceId);
      buffer.clear();
      wipeBeforeWrite = false;
    }
    if (last) {
      requireActive(stamp, workspaceId);
      auto finish = [kv = kv_, mode, language = nonEmpty(language),
                     syncToken = nonEmpty(envelope.pagination.syncToken), workspaceId,
                     nowMs = clock_->nowMs()](SqlConnection& c) {
        c.transaction([&] {
          if (mode) kv->setStringSync(c, kCatalogModeKey, *mode, nowMs);
          if (language) {
            kv->setStringSync(c, kCatalogLanguageKey, *language, nowMs);
          } else {
            kv->removeSync(c, kCatalogLanguageKey);
          }
          if (syncToken) kv->setStringSync(c, kSyncTokenKey, *syncToken, nowMs);
          kv->setStringSync(c, kWorkspaceIdKey, workspaceId, nowMs);
        });
      };
      if (!co_await kv_->database().runFor(ticket, finish)) throwInactive(workspaceId);
      co_return;
    }
    current = envelope.pagination.cursor;
  }
  throw foundation::StateError(u"Songs sync exceeded 500 pages"_s);
}

QCoro::Task<> SongsOfflineRepository::ensureSummaries() { co_await songs_->backfillSummaries(); }

QCoro::Task<> SongsOfflineRepository::backfillLyrics(std::shared_ptr<SongsDao> songs) {
  co_await songs->backfillLyricsIndex();
}

QCoro::Task<> SongsOfflineRepository::ensureLyricsIndex() {
  if (!lyricsBackfill_) {
    lyricsBackfill_.emplace(backfillLyrics(songs_));
    ++lyricsBackfillRun_;
  }
  const int run = lyricsBackfillRun_;
  foundation::SharedFuture<void> pending = *lyricsBackfill_;
  const foundation::LifetimeToken alive = lifetime_.token();
  std::exception_ptr failure;
  try {
    co_await pending;
  } catch (...) {
    failure = std::current_exception();
  }
  // The first awaiter to resume forgets the finished run, so the next call starts a new one.
  if (alive && run == lyricsBackfillRun_) lyricsBackfill_.reset();
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<std::optional<Song>> SongsOfflineRepository::getSongWithBody(QString slug) {
  auto job = [songs = *songs_, slug](SqlConnection& c) -> std::optional<Song> {
    const std::optional<SongCatalogEntity> row = songs.getSongSync(c, slug);
    if (!row) return std::nullopt;
    const std::optional<SongArrangementEntity> arrangement = songs.getPreferredArrangementSync(c, slug);
    if (!arrangement) return std::nullopt;
    return songWithBody(*row, *arrangement, songAudioFromRows(songs.getSongAudioSync(c, slug)));
  };
  co_return co_await kv_->database().run(job);
}

QCoro::Task<QList<SongLyricsHit>> SongsOfflineRepository::searchLyrics(QString query, QSet<QString> slugs) {
  co_return co_await songs_->searchLyrics(query, slugs);
}

foundation::Stream<QList<SongCatalogEntity>> SongsOfflineRepository::watchSongSummaries() {
  return songs_->watchSongSummaries();
}

foundation::Stream<QString> SongsOfflineRepository::watchCatalogMode() {
  return kv_->watchString(kCatalogModeKey).map([](const std::optional<QString>& v) {
    return v && !v->isEmpty() ? *v : u"ALL"_s;
  });
}

foundation::Stream<std::optional<QString>> SongsOfflineRepository::watchCatalogLanguage() {
  return kv_->watchString(kCatalogLanguageKey).map([](const std::optional<QString>& v) {
    return nonEmpty(v);
  });
}

const foundation::Provider<std::shared_ptr<SongsOfflineRepository>> songsOfflineRepositoryProvider =
    foundation::Provider<std::shared_ptr<SongsOfflineRepository>>::keepAlive(
        u"songsOfflineRepositoryProvider"_s, [](foundation::Ref& ref) {
          return std::make_shared<SongsOfflineRepository>(
              std::make_shared<api::SongsApi>(ref.watch(apiClientProvider)), ref.watch(songsDaoProvider),
              ref.watch(kvDaoProvider), ref.watch(foundation::clockProvider), sessionSourceOf(ref));
        });

}  // namespace halvoren
