// GatewaySearchSource: a remote source that reads its hits from the shared answer of GlobalSearchGateway —
// one per gateway scope: small groups, ministries, songs, events, forms and ideas.
//
//   auto songs = songsGlobalSearchSource(gateway);
//   QList<SearchHit> hits = co_await songs->search(u"grace"_s, 20);
//
// Never fails (the gateway never does). UI thread only; keeps the gateway alive.
#pragma once

#include "app/core/search/gateway/global_search_gateway.h"
#include "app/core/search/model/search_source.h"

#include <functional>
#include <memory>

namespace halvoren {

// The typed argument of a song hit that the server found: the song to fetch by its slug when opened.
struct SearchRemoteSongExtra {
  QString slug;
  QString title;
  QString authors;  // trimmed, empty when absent
};

class GatewaySearchSource final : public SearchSource {
 public:
  using HitsOf = std::function<QList<SearchHit>(const GlobalSearchResponse&)>;

  GatewaySearchSource(SearchScope scope, std::shared_ptr<GlobalSearchGateway> gateway, HitsOf hitsOf);

  SearchScope scope() const override { return scope_; }
  bool isLocal() const override { return false; }
  QCoro::Task<QList<SearchHit>> search(QString query, int limit) override;

 private:
  SearchScope scope_;
  std::shared_ptr<GlobalSearchGateway> gateway_;
  HitsOf hitsOf_;
};

std::shared_ptr<SearchSource> groupsGlobalSearchSource(std::shared_ptr<GlobalSearchGateway> gateway);
std::shared_ptr<SearchSource> ministriesGlobalSearchSource(std::shared_ptr<GlobalSearchGateway> gateway);
std::shared_ptr<SearchSource> songsGlobalSearchSource(std::shared_ptr<GlobalSearchGateway> gateway);
std::shared_ptr<SearchSource> eventsGlobalSearchSource(std::shared_ptr<GlobalSearchGateway> gateway);
std::shared_ptr<SearchSource> formsGlobalSearchSource(std::shared_ptr<GlobalSearchGateway> gateway);
std::shared_ptr<SearchSource> ideasGlobalSearchSource(std::shared_ptr<GlobalSearchGateway> gateway);

}  // namespace halvoren
