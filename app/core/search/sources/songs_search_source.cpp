#include "app/core/search/sources/songs_search_source.h"

#include "app/core/storage/db/daos/songs/songs_dao.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QCoro::Task<QList<SearchHit>> SongsSearchSource::search(QString query, int /*limit*/) {
  if (query.trimmed().isEmpty()) co_return QList<SearchHit>();
  const auto dao = dao_;
  const QList<SongCatalogEntity> rows = co_await dao->searchSongs(query);
  QList<SearchHit> hits;
  for (const SongCatalogEntity& row : rows) {
    hits.append(SearchHit{SearchScope::songs, row.slug, row.title, row.originalTitle, std::nullopt,
                          u"/songs/detail"_s, row});
  }
  co_return hits;
}

}  // namespace halvoren
