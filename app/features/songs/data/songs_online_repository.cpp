#include "app/features/songs/data/songs_online_repository.h"

#include "app/features/songs/data/song_wire_mapping.h"
#include "app/features/songs/domain/song_arrangement_default_failed.h"

#include "app/core/api/api_providers.h"

#include "foundation/async/error.h"
#include "halvoren_api/api/songs_api.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

SongSearchHit hitOf(const api::SongSummary& summary) {
  return SongSearchHit{
      .song = songSummaryToSong(summary), .matchedIn = summary.matchedIn, .snippet = summary.snippet};
}

std::optional<QString> nonEmpty(const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  return text;
}

}  // namespace

SongsOnlineRepository::SongsOnlineRepository(std::shared_ptr<api::SongsApi> api) : api_(std::move(api)) {}

QCoro::Task<Song> SongsOnlineRepository::fetchSong(QString slug) {
  const auto reply = co_await api_->getSong(slug);
  if (!reply.data) throw foundation::StateError(u"Empty /songs/"_s + slug + u" response"_s);
  co_return songDetailToSong(reply.data->data);
}

QCoro::Task<QList<SongArrangement>> SongsOnlineRepository::fetchArrangements(QString slug) {
  const auto reply = co_await api_->getSong(slug);
  if (!reply.data) throw foundation::StateError(u"Empty /songs/"_s + slug + u" response"_s);
  co_return songArrangementsFromWire(reply.data->data.arrangements);
}

QCoro::Task<SongsSearchPage> SongsOnlineRepository::searchSongs(bool activeOnly,
                                                                std::optional<QString> language,
                                                                QString query, std::optional<QString> theme,
                                                                bool hasChords) {
  const auto reply = co_await api_->listSongs(activeOnly, hasChords, kSearchPageSize, query, theme, language,
                                              /*beyondFilters=*/true, std::nullopt, std::nullopt);
  if (!reply.data) throw foundation::StateError(u"Empty /songs search response"_s);
  SongsSearchPage page;
  for (const api::SongSummary& s : reply.data->data) page.hits.append(hitOf(s));
  if (reply.data->beyond) {
    page.beyondTotal = reply.data->beyond->total;
    for (const api::SongSummary& s : reply.data->beyond->items) page.beyondHits.append(hitOf(s));
  }
  co_return page;
}

QCoro::Task<SongsCatalogSettings> SongsOnlineRepository::fetchCatalogSettings() {
  const auto reply = co_await api_->getSongCatalogSettings();
  if (!reply.data || reply.data->data.catalogMode.isEmpty())
    throw foundation::StateError(u"Empty /songs/catalog-settings response"_s);
  const api::SongCatalogSettingsResponse& data = reply.data->data;
  SongsCatalogSettings settings;
  settings.mode = data.catalogMode;
  settings.language =
      data.catalogLanguage && !data.catalogLanguage->isEmpty() ? data.catalogLanguage : std::nullopt;
  if (data.availableLanguages) {
    for (const api::SongLanguageResponse& l : *data.availableLanguages)
      settings.languages.append(SongLanguageCount{.code = l.code, .count = l.count});
  }
  co_return settings;
}

QCoro::Task<SongsOnlinePage> SongsOnlineRepository::fetchPage(bool activeOnly,
                                                              std::optional<QString> language,
                                                              bool withChords,
                                                              std::optional<QString> cursor) {
  const auto reply =
      co_await api_->listSongs(activeOnly, withChords, kCatalogPageSize, std::nullopt, std::nullopt, language,
                               /*beyondFilters=*/false, u"TITLE"_s, cursor);
  if (!reply.data) throw foundation::StateError(u"Empty /songs response"_s);
  SongsOnlinePage page;
  page.songs.reserve(reply.data->data.size());
  for (const api::SongSummary& s : reply.data->data) page.songs.append(songSummaryToSong(s));
  page.total = reply.data->pagination.total;
  page.hasMore = reply.data->pagination.hasMore;
  page.nextCursor = reply.data->pagination.cursor;
  co_return page;
}

QCoro::Task<SongArrangement> SongsOnlineRepository::saveArrangementEdit(SongArrangementDraft draft,
                                                                        QString slug, SongEditTarget target) {
  SongArrangement saved;
  if (target.mode == SongArrangementSaveMode::fork) {
    api::CreateSongArrangementRequest request;
    request.basedOnArrangementId = target.base.id;
    request.title = nonEmpty(draft.title);
    request.key = nonEmpty(draft.key);
    request.body = draft.body;
    const auto reply = co_await api_->createSongArrangement(slug, request);
    if (!reply.data)
      throw foundation::StateError(u"Empty POST /songs/"_s + slug + u"/arrangements response"_s);
    saved = songArrangementFromWire(reply.data->data);
  } else {
    if (!target.target) throw foundation::StateError(u"A patch needs the church's own arrangement"_s);
    const SongArrangement own = *target.target;
    const SongArrangementDraft before = SongArrangementDraft::of(own);
    if (before == draft) {
      saved = own;
    } else {
      api::UpdateSongArrangementRequest request;
      if (draft.title != before.title) request.title = draft.title;
      if (draft.key != before.key) request.key = draft.key;
      if (draft.body != before.body) request.body = draft.body;
      const auto reply = co_await api_->updateSongArrangement(slug, own.id, request);
      if (!reply.data)
        throw foundation::StateError(u"Empty PATCH /songs/"_s + slug + u"/arrangements/"_s +
                                     QString::number(own.id) + u" response"_s);
      saved = songArrangementFromWire(reply.data->data);
    }
  }
  if (saved.isWorkspaceDefault) co_return saved;

  std::exception_ptr failure;
  try {
    co_await api_->setSongDefaultArrangement(
        slug, api::SetSongDefaultArrangementRequest{.arrangementId = saved.id});
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) throw SongArrangementDefaultFailed(saved, failure);
  saved.isWorkspaceDefault = true;
  co_return saved;
}

const foundation::Provider<std::shared_ptr<SongsOnlineRepository>> songsOnlineRepositoryProvider =
    foundation::Provider<std::shared_ptr<SongsOnlineRepository>>::keepAlive(
        u"songsOnlineRepositoryProvider"_s, [](foundation::Ref& ref) {
          return std::make_shared<SongsOnlineRepository>(
              std::make_shared<api::SongsApi>(ref.watch(apiClientProvider)));
        });

}  // namespace halvoren
