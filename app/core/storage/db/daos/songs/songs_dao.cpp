#include "app/core/storage/db/daos/songs/songs_dao.h"

#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/search_query.h"
#include "app/core/storage/db/tables/app_song_lyrics.h"
#include "foundation/async/clock.h"
#include "foundation/sql/sql_list_param.h"

#include <QtCore/QHash>

namespace halvoren {

using namespace Qt::StringLiterals;
using foundation::ColumnValue;
using foundation::SqlConnection;
using foundation::SqlExpr;
using foundation::SqlValue;

namespace {

const QString kSongs = u"songs"_s;
const QString kAudio = u"song_audio"_s;

// Sheets are summarised with "ё" folded to "е" in their lyrics text; a query typed with "ё" must fold alike
// or it could never match.
QString foldYo(QString text) {
  text.replace(u'ё', u'е');
  text.replace(u'Ё', u'Е');
  return text;
}

// Workspace default first, then canonical, then the first one read (arrangements are read by ascending id).
const SongArrangementEntity& preferredOf(const QList<SongArrangementEntity>& arrangements) {
  for (const auto& a : arrangements) {
    if (a.isWorkspaceDefault) return a;
  }
  for (const auto& a : arrangements) {
    if (a.isCanonical) return a;
  }
  return arrangements.first();
}

}  // namespace

SongsDao::SongsDao(AppDatabase& database, std::shared_ptr<foundation::Clock> clock,
                   SongBodySummarizer summarize)
    : database_(&database), clock_(std::move(clock)), summarize_(std::move(summarize)) {}

// ---- statements ----

void SongsDao::summarizeSync(SqlConnection& c, const QStringList& slugs, qint64 nowMs) const {
  const auto& songs = database_->appSongs();
  const auto& arrangementsTable = database_->appSongArrangements();
  const auto& lyricsTable = database_->appSongLyrics();
  for (const QString& slug : slugs) {
    const std::optional<SongCatalogEntity> song = getSongSync(c, slug);
    if (!song) continue;
    const auto arrangements =
        c.selectRows(arrangementsTable, SqlExpr(u"song_slug = ?"_s, {slug}), u"id ASC"_s);

    AppSongsCompanion summary;
    summary.titleLower = song->title.toLower();
    summary.summarizedAtMs = nowMs;
    if (arrangements.isEmpty()) {
      summary.hasChords = false;
      summary.author = QString();
      summary.sheetKey = std::nullopt;
      summary.preferredArrangementId = std::nullopt;
      summary.preferredKey = std::nullopt;
      c.update(songs, summary, SqlExpr(u"slug = ?"_s, {slug}));
      c.deleteWhere(lyricsTable, SqlExpr(u"song_slug = ?"_s, {slug}));
      continue;
    }

    const SongArrangementEntity& preferred = preferredOf(arrangements);
    bool hasChords = false;
    std::optional<SongBodySummary> preferredSummary;
    for (const auto& arrangement : arrangements) {
      SongBodySummary s = summarize_(arrangement.body);
      hasChords = hasChords || s.hasChords;
      if (arrangement.id == preferred.id) preferredSummary = std::move(s);
    }
    summary.hasChords = hasChords;
    summary.author = preferredSummary->author.value_or(QString());
    summary.sheetKey = ColumnValue<QString>::ofNullable(preferredSummary->key);
    summary.preferredArrangementId = preferred.id;
    summary.preferredKey = ColumnValue<QString>::ofNullable(preferred.musicalKey);
    c.update(songs, summary, SqlExpr(u"slug = ?"_s, {slug}));

    AppSongLyricsCompanion lyrics;
    lyrics.songSlug = slug;
    lyrics.lyrics = preferredSummary->lyricsSearchText;
    lyrics.firstLine = preferredSummary->firstLine;
    c.upsert(lyricsTable, lyrics);
  }
}

void SongsDao::applyPagesSync(SqlConnection& c, const QList<SongsSyncPage>& pages, qint64 nowMs) const {
  if (pages.isEmpty()) return;
  const auto& songs = database_->appSongs();
  const auto& arrangements = database_->appSongArrangements();
  c.transaction([&] {
    QStringList touched;
    QSet<QString> seen;
    auto touch = [&](const QString& slug) {
      if (!seen.contains(slug)) {
        seen.insert(slug);
        touched.append(slug);
      }
    };
    for (const SongsSyncPage& page : pages) {
      for (const auto& song : page.songs) {
        if (song.slug.value()) touch(*song.slug.value());
      }
      for (const auto& arrangement : page.arrangements) {
        if (arrangement.songSlug.value()) touch(*arrangement.songSlug.value());
      }
      const SqlExpr removedArrangements(u"id IN (SELECT value FROM json_each(?))"_s,
                                        {foundation::listParam(page.removedArrangementIds)});
      if (!page.removedArrangementIds.isEmpty()) {
        for (const auto& row :
             c.select(u"SELECT song_slug FROM song_arrangements WHERE "_s + removedArrangements.sql,
                      removedArrangements.params)) {
          touch(row.at(0).toText());
        }
      }

      for (const auto& song : page.songs) c.upsert(songs, song);
      for (const auto& arrangement : page.arrangements)
        c.insert(arrangements, arrangement, foundation::InsertMode::orReplace);

      if (!page.removedSongSlugs.isEmpty()) {
        const SqlValue slugs = foundation::listParam(page.removedSongSlugs);
        c.deleteWhere(songs, SqlExpr(u"slug IN (SELECT value FROM json_each(?))"_s, {slugs}));
        c.deleteWhere(arrangements, SqlExpr(u"song_slug IN (SELECT value FROM json_each(?))"_s, {slugs}));
        c.deleteWhere(database_->appSongLyrics(),
                      SqlExpr(u"song_slug IN (SELECT value FROM json_each(?))"_s, {slugs}));
      }
      if (!page.removedArrangementIds.isEmpty()) c.deleteWhere(arrangements, removedArrangements);
    }
    summarizeSync(c, touched, nowMs);
  });
}

int SongsDao::backfillPassSync(SqlConnection& c, Backfill kind, qint64 nowMs) const {
  const QString choose =
      kind == Backfill::summaries
          ? u"SELECT slug FROM songs WHERE summarized_at_ms = 0 ORDER BY slug LIMIT ?"_s
          : u"SELECT s.slug FROM songs s LEFT OUTER JOIN song_lyrics l ON l.song_slug = s.slug "
            u"WHERE s.preferred_arrangement_id IS NOT NULL AND l.song_slug IS NULL ORDER BY s.slug LIMIT ?"_s;
  return c.transaction([&] {
    QStringList slugs;
    for (const auto& row : c.select(choose, {SqlValue(kBackfillSliceSize)})) slugs.append(row.at(0).toText());
    if (!slugs.isEmpty()) summarizeSync(c, slugs, nowMs);
    return static_cast<int>(slugs.size());
  });
}

std::optional<SongCatalogEntity> SongsDao::getSongSync(SqlConnection& c, const QString& slug) const {
  const auto rows = c.selectRows(database_->appSongs(), SqlExpr(u"slug = ?"_s, {slug}), {}, 1);
  if (rows.isEmpty()) return std::nullopt;
  return rows.first();
}

std::optional<SongArrangementEntity> SongsDao::getPreferredArrangementSync(SqlConnection& c,
                                                                           const QString& slug) const {
  const auto rows = c.selectRows(
      database_->appSongArrangements(),
      SqlExpr(u"id = (SELECT preferred_arrangement_id FROM songs WHERE slug = ?)"_s, {slug}), {}, 1);
  if (rows.isEmpty()) return std::nullopt;
  return rows.first();
}

QList<SongCatalogEntity> SongsDao::songSummariesSync(SqlConnection& c) const {
  return c.selectRows(database_->appSongs(), SqlExpr(u"preferred_arrangement_id IS NOT NULL"_s),
                      u"title_lower ASC, slug ASC"_s);
}

QList<SongCatalogEntity> SongsDao::searchSongsSync(SqlConnection& c, const QString& query) const {
  const QString trimmed = query.trimmed();
  if (trimmed.isEmpty()) return {};
  return c.selectRows(database_->appSongs(), searchContainsAny({u"title"_s, u"original_title"_s}, trimmed),
                      u"title"_s, kSongSearchLimit);
}

QList<SongLyricsHit> SongsDao::searchLyricsSync(SqlConnection& c, const QString& query,
                                                const QSet<QString>& allowedSlugs) const {
  const QString trimmed = foldYo(query.trimmed());
  if (trimmed.isEmpty() || allowedSlugs.isEmpty()) return {};

  const SqlExpr matches = searchContains(u"l.lyrics"_s, trimmed);
  QStringList kept;
  c.forEachRow(
      u"SELECT l.song_slug FROM song_lyrics l JOIN songs s ON s.slug = l.song_slug "
      u"WHERE s.preferred_arrangement_id IS NOT NULL AND "_s +
          matches.sql + u" ORDER BY s.title_lower ASC, s.slug ASC"_s,
      matches.params, [&](const foundation::SqlStatement& row) {
        if (kept.size() >= kLyricsSearchLimit) return;
        const QString slug = row.columnText(0);
        if (allowedSlugs.contains(slug)) kept.append(slug);
      });
  if (kept.isEmpty()) return {};

  QHash<QString, SongLyricsHit> bySlug;
  for (const auto& row :
       c.select(u"SELECT l.song_slug, l.lyrics, l.first_line, s.original_title FROM song_lyrics l "
                u"JOIN songs s ON s.slug = l.song_slug "
                u"WHERE l.song_slug IN (SELECT value FROM json_each(?))"_s,
                {foundation::listParam(kept)})) {
    SongLyricsHit hit;
    hit.slug = row.at(0).toText();
    hit.lyrics = row.at(1).toText();
    hit.firstLine = row.at(2).toText();
    if (!row.at(3).isNull()) hit.originalTitle = row.at(3).toText();
    bySlug.insert(hit.slug, hit);
  }
  QList<SongLyricsHit> hits;
  for (const QString& slug : kept) {
    if (bySlug.contains(slug)) hits.append(bySlug.value(slug));
  }
  return hits;
}

QList<SongAudioEntity> SongsDao::getSongAudioSync(SqlConnection& c, const QString& slug) const {
  return c.selectRows(database_->appSongAudio(), SqlExpr(u"song_slug = ?"_s, {slug}),
                      u"position ASC, id ASC"_s);
}

void SongsDao::replaceSongAudioSync(SqlConnection& c, const QString& slug,
                                    const QList<AppSongAudioCompanion>& tracks) const {
  const auto& audio = database_->appSongAudio();
  c.transaction([&] {
    c.deleteWhere(audio, SqlExpr(u"song_slug = ?"_s, {slug}));
    for (const auto& track : tracks) c.insert(audio, track);
  });
}

void SongsDao::clearAllSync(SqlConnection& c) const {
  c.transaction([&] {
    c.deleteWhere(database_->appSongArrangements());
    c.deleteWhere(database_->appSongAudio());
    c.deleteWhere(database_->appSongLyrics());
    c.deleteWhere(database_->appSongs());
  });
}

// ---- awaitable forms: each job holds a copy of this value, never a pointer to it ----

QCoro::Task<bool> SongsDao::applyPages(QList<SongsSyncPage> pages, WriteTicket ticket) const {
  if (pages.isEmpty()) co_return ticket.holds();
  auto job = [dao = *this, pages = std::move(pages), now = clock_->nowMs()](SqlConnection& c) {
    dao.applyPagesSync(c, pages, now);
  };
  co_return co_await database_->runFor(ticket, job);
}

QCoro::Task<int> SongsDao::backfillSummaries() const { return runBackfill(*this, Backfill::summaries); }

QCoro::Task<int> SongsDao::backfillLyricsIndex() const { return runBackfill(*this, Backfill::lyricsIndex); }

QCoro::Task<int> SongsDao::runBackfill(SongsDao dao, Backfill kind) {
  int count = 0;
  for (int pass = 0; pass < kMaxBackfillPasses; ++pass) {
    auto job = [dao, kind, now = dao.clock_->nowMs()](SqlConnection& c) {
      return dao.backfillPassSync(c, kind, now);
    };
    const int summarized = co_await dao.database_->run(job);
    if (summarized == 0) break;
    co_await dao.clock_->delay(foundation::Duration(0));  // let other waiting work run between slices
    count += summarized;
  }
  co_return count;
}

QCoro::Task<std::optional<SongCatalogEntity>> SongsDao::getSong(QString slug) const {
  auto job = [dao = *this, slug](SqlConnection& c) { return dao.getSongSync(c, slug); };
  co_return co_await database_->run(job);
}

QCoro::Task<std::optional<SongArrangementEntity>> SongsDao::getPreferredArrangement(QString slug) const {
  auto job = [dao = *this, slug](SqlConnection& c) { return dao.getPreferredArrangementSync(c, slug); };
  co_return co_await database_->run(job);
}

foundation::Stream<QList<SongCatalogEntity>> SongsDao::watchSongSummaries() const {
  auto query = [dao = *this](SqlConnection& c) { return dao.songSummariesSync(c); };
  return database_->watch({kSongs}, query);
}

QCoro::Task<QList<SongCatalogEntity>> SongsDao::searchSongs(QString query) const {
  if (query.trimmed().isEmpty()) co_return QList<SongCatalogEntity>();
  auto job = [dao = *this, query](SqlConnection& c) { return dao.searchSongsSync(c, query); };
  co_return co_await database_->run(job);
}

QCoro::Task<QList<SongLyricsHit>> SongsDao::searchLyrics(QString query, QSet<QString> allowedSlugs) const {
  if (query.trimmed().isEmpty() || allowedSlugs.isEmpty()) co_return QList<SongLyricsHit>();
  auto job = [dao = *this, query, allowed = std::move(allowedSlugs)](SqlConnection& c) {
    return dao.searchLyricsSync(c, query, allowed);
  };
  co_return co_await database_->run(job);
}

QCoro::Task<QList<SongAudioEntity>> SongsDao::getSongAudio(QString slug) const {
  auto job = [dao = *this, slug](SqlConnection& c) { return dao.getSongAudioSync(c, slug); };
  co_return co_await database_->run(job);
}

foundation::Stream<QList<SongAudioEntity>> SongsDao::watchSongAudio(QString slug) const {
  auto query = [dao = *this, slug](SqlConnection& c) { return dao.getSongAudioSync(c, slug); };
  return database_->watch({kAudio}, query);
}

QCoro::Task<bool> SongsDao::replaceSongAudio(QString slug, QList<AppSongAudioCompanion> tracks,
                                             WriteTicket ticket) const {
  auto job = [dao = *this, slug, tracks = std::move(tracks)](SqlConnection& c) {
    dao.replaceSongAudioSync(c, slug, tracks);
  };
  co_return co_await database_->runFor(ticket, job);
}

WriteTicket SongsDao::ticket() const { return database_->writeGate().ticket(); }

QCoro::Task<> SongsDao::clearAll() const {
  auto job = [dao = *this](SqlConnection& c) { dao.clearAllSync(c); };
  co_await database_->run(job);
}

}  // namespace halvoren
