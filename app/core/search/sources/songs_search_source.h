// SongsSearchSource: the cached songs whose title or second title holds the query, by title.
//
//   SongsSearchSource source(songsDao);
//
// The hit's extra is the catalogue row (SongCatalogEntity): opening the hit fetches the full song by its
// slug. UI thread only; keeps the data access object alive.
#pragma once

#include "app/core/search/model/search_source.h"

#include <memory>

namespace halvoren {

class SongsDao;

class SongsSearchSource final : public SearchSource {
 public:
  explicit SongsSearchSource(std::shared_ptr<SongsDao> dao) : dao_(std::move(dao)) {}

  SearchScope scope() const override { return SearchScope::songs; }
  bool isLocal() const override { return true; }
  QCoro::Task<QList<SearchHit>> search(QString query, int limit) override;

 private:
  std::shared_ptr<SongsDao> dao_;
};

}  // namespace halvoren
